// What the shop's preview and the level it leads to draw, as pictures at places: the frames both
// paint (each overlay sprite that shows a picture, pixel by pixel on what the renderer receives,
// each pixel the picture's colour before any tint), how far a thing of one frame is pictured by
// the other, and the shop visits of a world with a fixture that opens each shop and builds the
// level after it as the game does. The preview checks compare these frames.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "ox/prefsdb.h"
#include "ox/sprite.h"
#include "ox/vectors.h"
#include "progress/leveldata.h"
#include "shop/kept_level_elements.h"
#include "support/picking_pass.h"
#include "support/restaurant_fixture.h"

class TSHUpgradesList;

namespace shop_test {

// One picture the overlay draws: a sprite of the holder (with its children) and where it stands.
struct TDrawnThing
{
    VT51::TSpritePtr sprite;
    std::string picture;
    VT51::TVec2 at;
};

bool StartsWith(const std::string& text, const char* start);
// The people walk and the indicators come and go: neither is a thing the preview pictures.
bool IsPersonOrIndicator(const std::string& picture);
// What the shop draws over its preview: the borders and the list's entries.
bool IsShopFrame(const VT51::TSprite& sprite);
// The holder's sprites that show a picture, after the objects brought their sprites up to date.
std::vector<TDrawnThing> DrawnThings();
std::string Describe(const TDrawnThing& thing);

// A frame painted thing by thing: thing i is object i + 1 of the pass.
struct TPaintedFrame
{
    std::vector<TDrawnThing> things;
    VT51::Testing::TPickingPass pass;

    void Paint();
    const TDrawnThing* ThingAt(int x, int y) const;
    // The number the pass gives the thing drawing the sprite, 0 when it draws nothing.
    int IdOf(const VT51::TSprite* sprite) const;
};

// A pixel of one frame's thing against the other frame's thing at the same place: the same
// colour, or (for the shop's looks, pictures of their own painted in the colours of the level's
// pictures of the same things) a colour the look holds anywhere.
bool Alike(const TDrawnThing& thing, uint32_t colour, const TDrawnThing& other, uint32_t otherColour);

// How far a thing of one frame is pictured by the other: the share of its sampled pixels that the
// other frame shows alike, leaving out those the other frame hides (the shop's frame, a person).
// -1 when every sample is hidden.
constexpr int kSamples = 96;
constexpr double kPictured = 0.8;

struct TLikeness
{
    double share = -1.0;
    std::string mostlyThere; // the picture the other frame draws at most of the samples
};

template <class THidden>
TLikeness Likeness(const TPaintedFrame& frame, int id, const TPaintedFrame& other, THidden hidden)
{
    int considered = 0, alike = 0;
    std::map<std::string, int> there;
    for (const VT51::TPoint& point : frame.pass.Samples(id, kSamples))
    {
        const TDrawnThing* thing = other.ThingAt(point.x, point.y);
        if (thing && hidden(*thing))
            continue;
        ++considered;
        ++there[thing ? thing->picture : std::string("nothing")];
        if (thing && Alike(frame.things[size_t(id - 1)], frame.pass.ColourAt(point.x, point.y), *thing,
                           other.pass.ColourAt(point.x, point.y)))
            ++alike;
    }
    TLikeness likeness;
    if (considered == 0)
        return likeness;
    likeness.share = double(alike) / considered;
    int most = 0;
    for (const auto& [picture, count] : there)
        if (count > most)
        {
            most = count;
            likeness.mostlyThere = picture;
        }
    return likeness;
}

// The pointer over an upgrade's button as a player brings it there: the entry rolled to the
// front, a decoration's header touched first so that its options show.
void Hover(TSHUpgradesList& list, int id);
// The upgrades a player can point at: each entry without options, and each option.
std::vector<int> PointableUpgrades(const TSHUpgradesList& list);

struct TShopVisit
{
    int mode;
    unsigned level; // the level the shop leads to
};

// The shops of a world: in the story from the world's first shop (the pirate ship's before its
// fourth level), in the expert mode before every level but the first.
std::vector<TShopVisit> ShopsOf(int world);
// The visit is the first of its mode in the world: the level before it starts afresh.
bool IsFirstShopOfMode(int world, const TShopVisit& visit);

// Enough to pay for every upgrade: no entry is greyed out, so every look shows the room as it is.
constexpr unsigned kPlentyOfCash = 100000;

// A world's packs loaded, a fresh progress, its level elements put back at the end.
class TShopPreviewTest : public restaurant_test::RestaurantTest, public ::testing::WithParamInterface<int>
{
protected:
    TShopPreviewTest();
    void SetUp() override;
    void TearDown() override;

    // The shop before the level, as a player who won the levels before it without buying: the
    // record of the level before is the one that level played with (what the levels before it
    // supplied, and what it supplied itself), and the cash pays for everything. On the road
    // through a world's shops levelBefore is what the previous shop's level played with; at the
    // first shop of a mode it becomes the record of the level before from a fresh start.
    void OpenShopBefore(int world, const TShopVisit& visit, TLevelData& levelBefore);
    // The current level built from the working record as the game builds it; the frame painted
    // when one is given. Answers the record the level played with.
    TLevelData BuildLevel(int world, TPaintedFrame* frame);
    // The same, calling look while the level stands. The pictures the level loads stay loaded
    // for the rest of the test: the next level of the world reads them once.
    TLevelData BuildLevel(int world, const std::function<void()>& look);
    // The record the level before a shop played with, from a fresh start there.
    TLevelData PlayedBefore(const TShopVisit& visit);

    TKeptLevelElements mKept;
    std::unique_ptr<VT51::TPrefsDB> mPrefs;
};

// The instantiation's names: World1 ... World5.
std::string WorldName(const ::testing::TestParamInfo<int>& info);

} // namespace shop_test
