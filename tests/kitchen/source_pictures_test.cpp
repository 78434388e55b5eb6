// The sources of every restaurant kitchen (the crates, bins and trays the heroine takes her
// ingredients from) are told apart at a glance: no two of one world draw nearly the same
// picture, so a player looking for what a guest's order is made of finds it.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "ox/imagefile.h"
#include "ox/xml.h"
#include "support/restaurant_fixture.h"

using namespace VT51;

namespace restaurant_test {
namespace {

struct TSourcePicture
{
    std::string file;    // "o_potato"
    std::string texture; // "restaurants/log_ride/kitchen/potato_crate"
    int width = 0, height = 0;
    std::vector<uint8_t> pixels; // BGRA
};

// Every source file of the world's folder (its first level names a product) whose picture is a
// single image.
std::vector<TSourcePicture> ReadSourcePictures(const std::string& world)
{
    std::vector<TSourcePicture> sources;
    const std::filesystem::path folder = std::filesystem::path(OX_TEST_SOURCE_DIR) / "assets/config" / world;
    std::vector<std::string> files;
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        if (entry.path().extension() == ".xml" && entry.path().filename().string().rfind("o_", 0) == 0)
            files.push_back(entry.path().stem().string());
    std::sort(files.begin(), files.end());
    for (const std::string& file : files)
    {
        TiXmlDocument document;
        if (!document.LoadFile(str(("config/" + world + "/" + file + ".xml").c_str())))
            continue;
        const TiXmlElement* root = document.FirstChildElement();
        const TiXmlElement* level = root ? root->FirstChildElement("level1") : nullptr;
        if (!level || !level->Attribute("product") || !level->Attribute("texture"))
            continue;
        TSourcePicture source{file, level->Attribute("texture")};
        uint8_t* pixels = nullptr;
        int32_t width = 0, height = 0;
        if (!EzPngLoadImage(str((source.texture + ".png").c_str()), &pixels, &width, &height, nullptr, nullptr))
            continue; // drawn from an animation sheet: its own shape
        source.width = width;
        source.height = height;
        source.pixels.assign(pixels, pixels + size_t(width) * size_t(height) * 4);
        EzPngFreeImage(pixels);
        sources.push_back(std::move(source));
    }
    return sources;
}

// The share of the two pictures' drawn pixels (drawn in either) that a player sees differ: drawn
// in one only, or of a clearly other colour.
float ShareThatDiffers(const TSourcePicture& a, const TSourcePicture& b)
{
    if (a.width != b.width || a.height != b.height)
        return 1.0f;
    constexpr int kOpaque = 128, kClearlyOther = 48;
    int drawn = 0, differing = 0;
    for (size_t at = 0; at < a.pixels.size(); at += 4)
    {
        const bool inA = a.pixels[at + 3] >= kOpaque, inB = b.pixels[at + 3] >= kOpaque;
        if (!inA && !inB)
            continue;
        ++drawn;
        int most = 0;
        for (size_t channel = 0; channel < 3; ++channel)
            most = std::max(most, std::abs(int(a.pixels[at + channel]) - int(b.pixels[at + channel])));
        if (inA != inB || most > kClearlyOther)
            ++differing;
    }
    return drawn == 0 ? 0.0f : float(differing) / float(drawn);
}

class SourcePictures : public RestaurantTest
{
};

TEST_F(SourcePictures, NoTwoSourcesOfAKitchenLookAlike)
{
    // Bins, crates and trays share their outline; what lies on them must make up the difference.
    constexpr float kTellApart = 0.15f;
    for (const char* world : {"log_ride", "haunted_house", "submarine", "tree_top"})
    {
        const std::vector<TSourcePicture> sources = ReadSourcePictures(world);
        EXPECT_LE(5u, sources.size()) << world << ": its sources' pictures were not found";
        for (size_t i = 0; i < sources.size(); ++i)
            for (size_t j = i + 1; j < sources.size(); ++j)
                EXPECT_LE(kTellApart, ShareThatDiffers(sources[i], sources[j]))
                    << world << ": " << sources[i].file << " (" << sources[i].texture << ") and " << sources[j].file
                    << " (" << sources[j].texture << ") look alike";
    }
}

} // namespace
} // namespace restaurant_test
