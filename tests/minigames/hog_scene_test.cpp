// The hidden-object scenes as the level files lay them out: every hidden object lies partly under
// the scene's clutter (a piece on a higher layer covers part of its picture), never in plain view
// and never out of sight, in every level file of the game.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "ox/xml.h"
#include "support/asset_names.h"
#include "support/picture_colours.h"

using namespace VT51;
using Testing::TPictureColours;

namespace {

namespace fs = std::filesystem;

struct TPiece
{
    std::string picture;
    float x, y; // where the picture's middle is drawn
    int layer;
    bool hidden; // a hidden object to find, else scenery
};

// A covered share below this is plain view; above the other, the object is lost to sight.
constexpr double kLeastCovered = 0.15;
constexpr double kMostCovered = 0.65;

const TPictureColours& Picture(const std::string& name)
{
    static std::map<std::string, TPictureColours> pictures;
    auto found = pictures.find(name);
    if (found == pictures.end())
        found = pictures.emplace(name, TPictureColours(Testing::AssetsFolder() / (name + ".png"))).first;
    return found->second;
}

std::vector<TPiece> Pieces(const fs::path& file)
{
    TiXmlDocument document;
    document.Parse(str(Testing::ReadText(file).c_str()));
    std::vector<TPiece> pieces;
    const TiXmlElement* level = document.RootElement();
    for (const TiXmlElement* e = level ? level->FirstChildElement() : nullptr; e; e = e->NextSiblingElement())
    {
        const char* visible = e->Attribute("visible");
        if (!visible || std::string(visible) != "1")
            continue;
        const char* picture = e->Attribute("picture");
        const char* enabled = e->Attribute("enabled");
        pieces.push_back({picture ? picture : "", std::stof(e->Attribute("pos_x")), std::stof(e->Attribute("pos_y")),
                          std::stoi(e->Attribute("layer")), enabled && std::string(enabled) == "1"});
    }
    return pieces;
}

bool DrawnAt(const TPiece& piece, float x, float y)
{
    const TPictureColours& picture = Picture(piece.picture);
    return picture.Opaque(int(x - (piece.x - picture.Width() / 2.0f)), int(y - (piece.y - picture.Height() / 2.0f)));
}

// The share of the object's drawn pixels that scenery on a higher layer draws over.
double CoveredShare(const TPiece& object, const std::vector<TPiece>& pieces)
{
    const TPictureColours& own = Picture(object.picture);
    int drawn = 0, covered = 0;
    for (int row = 0; row < own.Height(); ++row)
        for (int column = 0; column < own.Width(); ++column)
        {
            if (!own.Opaque(column, row))
                continue;
            ++drawn;
            const float x = object.x - own.Width() / 2.0f + float(column) + 0.5f;
            const float y = object.y - own.Height() / 2.0f + float(row) + 0.5f;
            for (const TPiece& piece : pieces)
                if (!piece.hidden && piece.layer > object.layer && DrawnAt(piece, x, y))
                {
                    ++covered;
                    break;
                }
        }
    return drawn ? double(covered) / drawn : 0.0;
}

TEST(HiddenObjectScenes, EveryHiddenObjectLiesPartlyUnderTheScenesClutter)
{
    int levels = 0;
    for (const auto& entry : fs::directory_iterator(Testing::AssetsFolder() / "config/minigame_hog"))
    {
        const std::string name = entry.path().filename().string();
        if (name.rfind("level", 0) != 0)
            continue;
        ++levels;
        const std::vector<TPiece> pieces = Pieces(entry.path());
        int objects = 0;
        for (const TPiece& piece : pieces)
        {
            ASSERT_TRUE(Picture(piece.picture).Loaded()) << piece.picture << " in " << name;
            if (!piece.hidden)
                continue;
            ++objects;
            const double share = CoveredShare(piece, pieces);
            EXPECT_GE(share, kLeastCovered) << piece.picture << " at " << piece.x << "," << piece.y << " in " << name;
            EXPECT_LE(share, kMostCovered) << piece.picture << " at " << piece.x << "," << piece.y << " in " << name;
        }
        EXPECT_GT(objects, 0) << name;
    }
    EXPECT_GE(levels, 11);
}

} // namespace
