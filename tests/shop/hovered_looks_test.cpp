// Under the pointer every upgrade of every shop of every world, in both modes, shows what the
// player then gets: its look in the preview is what the level the shop leads to draws once the
// upgrade is bought (the record raised as the purchase raises it, the level built from it as the
// game builds it), the same pictures at the same places, and the level draws nothing new for it
// that the look does not picture. Upgrades of different entries whose looks stand apart are
// bought together in one built level, so that a world's shops stay cheap to check.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "progress/userdata.h"
#include "shop/buttonsgroup.h"
#include "shop/preview.h"
#include "shop/preview_frames.h"
#include "shop/roomlooks.h"
#include "shop/shopobject.h"
#include "shop/upgrades.h"
#include "shop/upgradeslist.h"
#include "support/drawn_rect.h"
#include "toolkit/spriteholder.h"

using namespace VT51;

namespace shop_test {
namespace {

// One upgrade under the pointer: its entry, and the look it lights with where that look draws:
// a room object's picture, or the level's things the preview builds with the upgrade bought (what
// the preview then draws that it does not draw at rest).
struct THoveredUpgrade
{
    int id = 0;
    const TSHButtonsGroup* entry = nullptr;
    TSHShopObject* look = nullptr;   // null when it lights nothing the preview pictures
    const TSprite* sprite = nullptr; // the look's, which the painted frames keep after the shop
    TSHShopObject* lights = nullptr; // the room object whose lit state shows the look
    std::vector<TDrawnThing> levelThings;
    TRect box;
};

// The differences the check finds today and that are still open: a failure whose text holds the
// fragment (an upgrade's tag in brackets, or a picture) in a listed world is written down as seen
// instead. The check fails on any other difference, and on a listed one that no longer shows (the
// row then goes).
struct TOpenGap
{
    const char* worlds;
    const char* fragment;
    const char* what;
};

// None open today.
const std::vector<TOpenGap> kOpenGaps;

bool SameThing(const TDrawnThing& a, const TDrawnThing& b)
{
    return a.picture == b.picture && a.at == b.at;
}

bool AmongThings(const std::vector<TDrawnThing>& things, const TDrawnThing& thing)
{
    return std::any_of(things.begin(), things.end(),
                       [&thing](const TDrawnThing& other) { return SameThing(other, thing); });
}

std::string NameOf(int id)
{
    return std::to_string(id) + " (" + TSHUpgrades::msXmlTag[id].get_utf8() + ")";
}

bool Overlap(const TRect& a, const TRect& b)
{
    return a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
}

// The room's floors, walls and wall decorations lie behind every other look: one of them lit with
// a look in front still shows, and is compared, where that look leaves it visible.
constexpr int kBehindEverything = 10;

bool InFront(const THoveredUpgrade& upgrade)
{
    return (upgrade.look && upgrade.look->GetSprite()->GetLayer() >= kBehindEverything) || !upgrade.levelThings.empty();
}

TRect Union(const TRect& a, const TRect& b)
{
    return TRect(std::min(a.left, b.left), std::min(a.top, b.top), std::max(a.right, b.right),
                 std::max(a.bottom, b.bottom));
}

// Upgrades bought together: of different entries, their looks apart.
std::vector<std::vector<size_t>> BuyingGroups(const std::vector<THoveredUpgrade>& hovered, size_t count)
{
    std::vector<std::vector<size_t>> groups;
    for (size_t i = 0; i < count; ++i)
    {
        const auto fits = [&](const std::vector<size_t>& group) {
            return std::none_of(group.begin(), group.end(), [&](size_t other) {
                return hovered[other].entry == hovered[i].entry ||
                       (InFront(hovered[i]) && InFront(hovered[other]) && Overlap(hovered[i].box, hovered[other].box));
            });
        };
        const auto group = std::find_if(groups.begin(), groups.end(), fits);
        if (group == groups.end())
            groups.push_back({i});
        else
            group->push_back(i);
    }
    return groups;
}

class HoveredLooks : public TShopPreviewTest
{
protected:
    // Every pointable upgrade of the open shop under the pointer in turn: the look it lights and
    // where that look draws.
    void HoverEach(TSHUpgradesList& list, TSHLevel& preview)
    {
        mHovered.clear();
        const std::vector<TDrawnThing> resting = DrawnThings();
        for (int id : PointableUpgrades(list))
        {
            THoveredUpgrade upgrade;
            upgrade.id = id;
            Hover(list, id);
            preview.Update(0.0f);
            upgrade.entry = list.FindEntry(id);
            upgrade.lights = list.GetShopObject(id);
            for (const TDrawnThing& thing : DrawnThings())
                if (TSHShopObject* look = upgrade.lights;
                    look && thing.sprite == look->GetSprite() && !IsPersonOrIndicator(thing.picture))
                {
                    upgrade.look = look;
                    upgrade.sprite = thing.sprite.get();
                    upgrade.box = Testing::DrawnRect(*thing.sprite);
                }
                else if (upgrade.lights && upgrade.lights->RestingLookInPreview() && !IsShopFrame(*thing.sprite) &&
                         !IsPersonOrIndicator(thing.picture) && !AmongThings(resting, thing))
                {
                    const TRect box = Testing::DrawnRect(*thing.sprite);
                    upgrade.box = upgrade.levelThings.empty() ? box : Union(upgrade.box, box);
                    upgrade.levelThings.push_back(thing);
                }
            mHovered.push_back(upgrade);
            list.OnMouseLeave();
            list.Update(0.0f);
            preview.Update(0.0f);
        }
    }

    // The look of each upgrade of the group in the frame: the room object's picture, or the
    // level's things the preview draws for it.
    std::vector<std::vector<int>> LookIds(const std::vector<size_t>& group, const TPaintedFrame& lit) const
    {
        std::vector<std::vector<int>> ids;
        for (size_t i : group)
        {
            const THoveredUpgrade& upgrade = mHovered[i];
            std::vector<int>& look = ids.emplace_back();
            if (const int id = lit.IdOf(upgrade.sprite))
                look.push_back(id);
            for (size_t t = 0; t < lit.things.size(); ++t)
                if (AmongThings(upgrade.levelThings, lit.things[t]))
                    look.push_back(int(t) + 1);
        }
        return ids;
    }

    // The preview with the looks of the group lit at once, as the pointer lights each of them
    // (they stand apart, so each shows as under the pointer alone).
    void PaintLit(const std::vector<size_t>& group, TSHLevel& preview, TPaintedFrame& frame)
    {
        std::vector<int> states;
        for (size_t i : group)
            if (TSHShopObject* look = mHovered[i].lights)
            {
                states.push_back(look->GetState());
                look->SetState(room_looks::kBlink);
            }
        preview.Update(0.0f);
        frame.Paint();
        auto state = states.begin();
        for (size_t i : group)
            if (TSHShopObject* look = mHovered[i].lights)
                look->SetState(*state++);
        preview.Update(0.0f);
    }

    // The record the level is played with when the group's upgrades are bought.
    std::vector<int> IdsOf(const std::vector<size_t>& group) const
    {
        std::vector<int> ids;
        for (size_t i : group)
            ids.push_back(mHovered[i].id);
        return ids;
    }
    static TLevelData BoughtRecord(TSHUpgradesList& list, const std::vector<int>& ids)
    {
        TUserData* progress = TUserData::GetInstance();
        const TLevelData kept = progress->mLevelData;
        for (int id : ids)
            list.UpdateUpgradesParams(id);
        const TLevelData bought = progress->mLevelData;
        progress->mLevelData = kept;
        return bought;
    }

    // The level with the group bought against the preview with the group's looks lit.
    void ExpectGroupPictured(const std::vector<size_t>& group, const TPaintedFrame& lit)
    {
        const auto hiddenInShop = [](const TDrawnThing& thing) {
            return IsShopFrame(*thing.sprite) || IsPersonOrIndicator(thing.picture);
        };
        const auto hiddenInLevel = [](const TDrawnThing& thing) { return IsPersonOrIndicator(thing.picture); };
        std::string names;
        for (size_t i : group)
            names += NameOf(mHovered[i].id) + " ";

        // Each look shows what the level then draws where it stands.
        const std::vector<std::vector<int>> lookIds = LookIds(group, lit);
        for (size_t k = 0; k < group.size(); ++k)
            for (const int look : lookIds[k])
            {
                const TLikeness likeness = Likeness(lit, look, mBought, hiddenInLevel);
                if (likeness.share >= 0.0 && likeness.share < kPictured)
                    Report("upgrade " + NameOf(mHovered[group[k]].id) + " under the pointer draws " +
                           Describe(lit.things[size_t(look - 1)]) + "; the level with it bought draws " +
                           likeness.mostlyThere + " there");
            }
        // Each thing the purchase brings to the level is pictured by the look of the upgrade it
        // stands under.
        for (size_t t = 0; t < mBought.things.size(); ++t)
        {
            const TDrawnThing& thing = mBought.things[t];
            if (IsPersonOrIndicator(thing.picture) || AmongThings(mResting, thing))
                continue;
            int under = -1, most = 0;
            for (size_t k = 0; k < group.size(); ++k)
            {
                int covered = 0;
                for (const TPoint& point : mBought.pass.Samples(int(t) + 1, kSamples))
                {
                    const int there = lit.pass.At(point.x, point.y);
                    covered += std::find(lookIds[k].begin(), lookIds[k].end(), there) != lookIds[k].end() ? 1 : 0;
                }
                if (covered > most)
                {
                    most = covered;
                    under = int(k);
                }
            }
            if (under < 0)
            {
                Report("the level draws " + Describe(thing) + ", which no upgrade's look pictures under the pointer",
                       " (bought together: " + names + ")");
                continue;
            }
            const TLikeness likeness = Likeness(mBought, int(t) + 1, lit, hiddenInShop);
            if (likeness.share >= 0.0 && likeness.share < kPictured)
                Report("upgrade " + NameOf(mHovered[group[size_t(under)]].id) + " bought, the level draws " +
                       Describe(thing) + "; under the pointer the shop draws " + likeness.mostlyThere + " there");
        }
    }

    // A difference: written down as seen when a row lists it, a failure otherwise.
    void Report(const std::string& difference, const std::string& context = std::string())
    {
        for (const TOpenGap& gap : kOpenGaps)
            if (std::string(gap.worlds).find(char('0' + GetParam())) != std::string::npos &&
                difference.find(gap.fragment) != std::string::npos)
            {
                mSeen.insert(&gap);
                return;
            }
        ADD_FAILURE() << difference << context;
    }

    std::set<const TOpenGap*> mSeen;
    std::vector<THoveredUpgrade> mHovered;
    // Painted anew for every shop, in the same memory.
    std::vector<TPaintedFrame> mLit;   // the preview with a group's looks lit, by group
    std::vector<TDrawnThing> mResting; // what the level draws as the shop leads to it, nothing bought
    TPaintedFrame mBought;             // the level with a group bought
};

TEST_P(HoveredLooks, EachUpgradeUnderThePointerShowsTheLevelWithItBought)
{
    const int world = GetParam();
    TUserData* progress = TUserData::GetInstance();
    TLevelData levelBefore;
    for (const TShopVisit& visit : ShopsOf(world))
    {
        SCOPED_TRACE(testing::Message() << (visit.mode == 1 ? "expert" : "story") << " shop before level "
                                        << visit.level);
        OpenShopBefore(world, visit, levelBefore);
        TLevelData resting;
        std::vector<TLevelData> groupRecords;
        std::vector<std::vector<size_t>> groups;
        {
            std::unique_ptr<TSHLevel> preview = TSHLevel::Create(world);
            ASSERT_NE(nullptr, preview);
            TSHUpgradesList list;
            list.ShowLevelThingsIn(preview.get());
            list.Update(0.0f);
            HoverEach(list, *preview);
            groups = BuyingGroups(mHovered, mHovered.size());
            if (mLit.size() < groups.size())
                mLit.resize(groups.size());
            for (size_t g = 0; g < groups.size(); ++g)
            {
                PaintLit(groups[g], *preview, mLit[g]);
                groupRecords.push_back(BoughtRecord(list, IdsOf(groups[g])));
            }
            resting = progress->mLevelData;
        }
        TSpriteHolder::GetInstance()->RemoveChildren();

        progress->mLevelData = resting;
        levelBefore = BuildLevel(world, [this] { mResting = DrawnThings(); });
        for (size_t g = 0; g < groups.size(); ++g)
        {
            progress->mLevelData = groupRecords[g];
            BuildLevel(world, &mBought);
            ExpectGroupPictured(groups[g], mLit[g]);
        }
    }
    for (const TOpenGap& gap : kOpenGaps)
        if (std::string(gap.worlds).find(char('0' + world)) != std::string::npos)
            EXPECT_TRUE(mSeen.count(&gap))
                << gap.fragment << " is pictured right now (" << gap.what << "): its row goes";
}

// A suite per world: each world takes about a minute in the sanitized build, so the worlds run in
// processes of their own, side by side.
std::string AllShops(const ::testing::TestParamInfo<int>&)
{
    return "AllShops";
}
INSTANTIATE_TEST_SUITE_P(World1, HoveredLooks, ::testing::Values(1), AllShops);
INSTANTIATE_TEST_SUITE_P(World2, HoveredLooks, ::testing::Values(2), AllShops);
INSTANTIATE_TEST_SUITE_P(World3, HoveredLooks, ::testing::Values(3), AllShops);
INSTANTIATE_TEST_SUITE_P(World4, HoveredLooks, ::testing::Values(4), AllShops);
INSTANTIATE_TEST_SUITE_P(World5, HoveredLooks, ::testing::Values(5), AllShops);

} // namespace
} // namespace shop_test
