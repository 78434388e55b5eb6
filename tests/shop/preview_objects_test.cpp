// Every shop of every world, in both modes, pictures the level it leads to as that level draws
// itself: the level is built as the game builds it (from the record the shop starts from), and
// each thing it draws that stands still (stations, sources, tables, chairs, the room and its
// decorations, every upgradeable object) must show in the shop's frame at the same pixels with
// the same picture, and the shop must draw nothing there that the level does not. Both frames are
// compared pixel by pixel on what the renderer receives (the overlay's sprites, each pixel the
// picture's colour before any tint), so the preview's dimming does not count, a look that pictures
// two stoves in one file counts as both stoves, and a picture at the wrong place or a wrong picture
// at the right place both show.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "progress/userdata.h"
#include "shop/preview.h"
#include "shop/preview_frames.h"
#include "shop/shopobject.h"
#include "shop/upgrades.h"
#include "shop/upgradeslist.h"
#include "toolkit/spriteholder.h"

using namespace VT51;

namespace shop_test {
namespace {

// The differences the check finds today and that are still open, each with what is wrong; a
// picture whose world folder is written {w}. The check fails on any other difference, and on a
// listed one that no longer shows (the row then goes).
enum eSide
{
    kLevel, // the level draws the picture and the shop does not picture it there
    kShop,  // the shop draws the picture where the level draws something else
};

struct TKnownGap
{
    const char* worlds; // the worlds' digits
    eSide side;
    const char* picture;
    const char* what;
};

// None open today.
const std::vector<TKnownGap> kKnownGaps;

// The picture with its world folder written {w}.
std::string WorldFree(const std::string& picture)
{
    for (const char* folder : {"pirate_ship", "log_ride", "haunted_house", "submarine", "tree_top"})
        for (const char* area : {"restaurants/", "shop/"})
        {
            const std::string start = std::string(area) + folder + "/";
            if (StartsWith(picture, start.c_str()))
                return std::string(area) + "{w}/" + picture.substr(start.size());
        }
    return picture;
}

const TKnownGap* KnownGap(int world, eSide side, const std::string& picture)
{
    const std::string free = WorldFree(picture);
    for (const TKnownGap& gap : kKnownGaps)
        if (gap.side == side && free == gap.picture &&
            std::string(gap.worlds).find(char('0' + world)) != std::string::npos)
            return &gap;
    return nullptr;
}

// What the preview shows of each thing under the screen's frame: its picture, place and tint.
struct TShownThing
{
    const TSprite* sprite;
    std::string picture;
    TVec2 at;
    float tint;
    bool operator==(const TShownThing& other) const
    {
        return sprite == other.sprite && picture == other.picture && at == other.at && tint == other.tint;
    }
};

std::vector<TShownThing> ShownUnderTheFrame()
{
    std::vector<TShownThing> shown;
    for (const TDrawnThing& thing : DrawnThings())
        if (!IsShopFrame(*thing.sprite))
            shown.push_back({thing.sprite.get(), thing.picture, thing.at, thing.sprite->mDrawSpec.mTint.g});
    return shown;
}

// Under the pointer an upgrade lights its own look where its thing stands, and nothing else of
// the preview changes: every other thing keeps its picture, place and tint.
void ExpectEachHoverLightsOnlyItsOwnLook(TSHUpgradesList& list)
{
    const std::vector<TShownThing> resting = ShownUnderTheFrame();
    for (int id : PointableUpgrades(list))
    {
        Hover(list, id);
        ASSERT_EQ(id, list.GetUpgradeId()) << "the pointer over upgrade " << id << " selects another";
        const TSHShopObject* look = list.GetShopObject(id);
        const std::vector<TShownThing> hovered = ShownUnderTheFrame();
        std::vector<std::string> changed;
        for (const TShownThing& thing : hovered)
            if (std::find(resting.begin(), resting.end(), thing) == resting.end() &&
                (!look || thing.sprite != look->GetSprite().get()))
                changed.push_back(thing.picture + " at " + std::to_string(int(thing.at.x)) + "," +
                                  std::to_string(int(thing.at.y)));
        for (const TShownThing& thing : resting)
            if (std::find(hovered.begin(), hovered.end(), thing) == hovered.end() &&
                (!look || thing.sprite != look->GetSprite().get()))
                changed.push_back(thing.picture + " gone");
        EXPECT_TRUE(changed.empty()) << "the pointer over upgrade " << id << " ("
                                     << TSHUpgrades::msXmlTag[id].get_utf8() << ") changes "
                                     << testing::PrintToString(changed);
        // The look stays where it stood, and a thing the preview showed does not vanish under it.
        const auto lookIn = [&look](const std::vector<TShownThing>& things) -> const TShownThing* {
            for (const TShownThing& thing : things)
                if (look && thing.sprite == look->GetSprite().get())
                    return &thing;
            return nullptr;
        };
        const TShownThing* before = lookIn(resting);
        const TShownThing* after = lookIn(hovered);
        if (before)
        {
            EXPECT_NE(nullptr, after) << "the pointer over upgrade " << id << " takes its " << before->picture
                                      << " away";
            if (after)
                EXPECT_EQ(before->at, after->at) << "the pointer over upgrade " << id << " moves its look";
        }
        list.OnMouseLeave();
        list.Update(0.0f);
    }
}

class PreviewObjects : public TShopPreviewTest
{
protected:
    // Painted anew for every shop, in the same memory.
    TPaintedFrame mShop;
    TPaintedFrame mLevel;
};

TEST_P(PreviewObjects, EveryShopPicturesTheLevelItLeadsToAndAHoveredUpgradeChangesOnlyItsLook)
{
    const int world = GetParam();
    TUserData* progress = TUserData::GetInstance();
    TLevelData levelBefore;
    std::set<const TKnownGap*> seen;
    for (const TShopVisit& visit : ShopsOf(world))
    {
        SCOPED_TRACE(testing::Message() << (visit.mode == 1 ? "expert" : "story") << " shop before level "
                                        << visit.level);
        OpenShopBefore(world, visit, levelBefore);
        TPaintedFrame* shop = &mShop;
        TLevelData bought;
        {
            std::unique_ptr<TSHLevel> preview = TSHLevel::Create(world);
            ASSERT_NE(nullptr, preview);
            TSHUpgradesList list;
            list.Update(0.0f);
            shop->Paint();
            ExpectEachHoverLightsOnlyItsOwnLook(list);
            bought = progress->mLevelData;
        }
        TSpriteHolder::GetInstance()->RemoveChildren();

        progress->mLevelData = bought;
        TPaintedFrame* level = &mLevel;
        levelBefore = BuildLevel(world, level);

        const auto hiddenInShop = [](const TDrawnThing& thing) {
            return IsShopFrame(*thing.sprite) || IsPersonOrIndicator(thing.picture);
        };
        const auto hiddenInLevel = [](const TDrawnThing& thing) { return IsPersonOrIndicator(thing.picture); };
        for (size_t i = 0; i < level->things.size(); ++i)
        {
            const TDrawnThing& thing = level->things[i];
            if (IsPersonOrIndicator(thing.picture))
                continue;
            const TLikeness likeness = Likeness(*level, int(i) + 1, *shop, hiddenInShop);
            if (likeness.share < 0.0 || likeness.share >= kPictured)
                continue;
            if (const TKnownGap* gap = KnownGap(world, kLevel, thing.picture))
                seen.insert(gap);
            else
                ADD_FAILURE() << "the level draws " << Describe(thing) << "; the shop draws " << likeness.mostlyThere
                              << " there";
        }
        for (size_t i = 0; i < shop->things.size(); ++i)
        {
            const TDrawnThing& thing = shop->things[i];
            if (hiddenInShop(thing))
                continue;
            const TLikeness likeness = Likeness(*shop, int(i) + 1, *level, hiddenInLevel);
            if (likeness.share < 0.0 || likeness.share >= kPictured)
                continue;
            if (const TKnownGap* gap = KnownGap(world, kShop, thing.picture))
                seen.insert(gap);
            else
                ADD_FAILURE() << "the shop draws " << Describe(thing) << "; the level draws " << likeness.mostlyThere
                              << " there";
        }
    }
    for (const TKnownGap& gap : kKnownGaps)
        if (std::string(gap.worlds).find(char('0' + world)) != std::string::npos)
            EXPECT_TRUE(seen.count(&gap)) << (gap.side == kLevel ? "the level's " : "the shop's ") << gap.picture
                                          << " is pictured right now (" << gap.what << "): its row goes";
}

INSTANTIATE_TEST_SUITE_P(Worlds, PreviewObjects, ::testing::Values(1, 2, 3, 4, 5), WorldName);

} // namespace
} // namespace shop_test
