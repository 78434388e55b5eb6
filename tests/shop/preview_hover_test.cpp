// A stove step under the pointer shows the level's own stove: the preview builds the stoves of
// the level the shop leads to with the step bought, by the level's code, lit at the level's
// place (with the trigger and the coals the level draws with it); the pointer leaving shows the
// resting kitchen again, and a purchase keeps the stove shown. The kitchen is rebuilt only when
// the step under the pointer changes. Round after round of the pointer coming and going, every
// world's overlay keeps the resting preview's sprites, no more.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "progress/userdata.h"
#include "shop/preview.h"
#include "shop/preview_frames.h"
#include "shop/purchaserecord.h"
#include "shop/roomlooks.h"
#include "shop/upgrades.h"
#include "shop/upgradeslist.h"
#include "toolkit/spriteholder.h"

using namespace VT51;

namespace shop_test {
namespace {

constexpr int kSecondStove = 6;

bool IsStovePart(const TDrawnThing& thing)
{
    return thing.picture.find("/stove") != std::string::npos && !IsPersonOrIndicator(thing.picture);
}

std::vector<TDrawnThing> StoveParts()
{
    std::vector<TDrawnThing> parts;
    for (const TDrawnThing& thing : DrawnThings())
        if (IsStovePart(thing))
            parts.push_back(thing);
    return parts;
}

bool Drawn(const std::vector<TDrawnThing>& things, const TDrawnThing& thing)
{
    return std::any_of(things.begin(), things.end(), [&thing](const TDrawnThing& other) {
        return other.picture == thing.picture && other.at == thing.at;
    });
}

bool Lit(const TDrawnThing& thing)
{
    const TColor& tint = thing.sprite->mDrawSpec.mTint;
    return tint.r == room_looks::kBright.r && tint.g == room_looks::kBright.g && tint.b == room_looks::kBright.b;
}

std::string StoveList(const std::vector<TDrawnThing>& things)
{
    std::string names;
    for (const TDrawnThing& thing : things)
        names += Describe(thing) + "; ";
    return names;
}

class PreviewHover : public TShopPreviewTest
{
protected:
    // The first story shop of the world whose list lets the pointer rest on a wanted step,
    // opened; answers that step, 0 when no shop offers one.
    int OpenShopOffering(int world, const std::function<bool(int)>& wanted)
    {
        TLevelData levelBefore;
        for (const TShopVisit& visit : ShopsOf(world))
        {
            if (visit.mode != 0)
                continue;
            OpenShopBefore(world, visit, levelBefore);
            int offered = 0;
            {
                std::unique_ptr<TSHLevel> preview = TSHLevel::Create(world);
                TSHUpgradesList list;
                for (int id : PointableUpgrades(list))
                    if (offered == 0 && wanted(id))
                        offered = id;
                levelBefore = TUserData::GetInstance()->mLevelData;
            }
            TSpriteHolder::GetInstance()->RemoveChildren();
            if (offered != 0)
                return offered;
            TUserData::GetInstance()->mLevelData = levelBefore;
            levelBefore = BuildLevel(world, nullptr);
        }
        return 0;
    }
};

TEST_P(PreviewHover, TheSecondStoveUnderThePointerIsTheLevelsStoveAtItsPlaceAndLeavingRestoresTheKitchen)
{
    const int world = GetParam();
    ASSERT_EQ(OpenShopOffering(world, [](int id) { return id == kSecondStove; }), kSecondStove);
    TUserData* progress = TUserData::GetInstance();

    // The level with the second stove bought draws these stove pictures.
    const TLevelData start = progress->mPrevLevelData;
    progress->mLevelData = start;
    purchase_record::Raise(progress->mLevelData, kSecondStove);
    const TLevelData bought = progress->mLevelData;
    std::vector<TDrawnThing> levelStoves;
    BuildLevel(world, [&levelStoves] { levelStoves = StoveParts(); });
    progress->mLevelData = start;

    std::unique_ptr<TSHLevel> preview = TSHLevel::Create(world);
    TSHUpgradesList list;
    list.ShowLevelThingsIn(preview.get());
    list.Update(0.0f);
    preview->Update(0.0f);
    const std::vector<TDrawnThing> resting = StoveParts();
    ASSERT_LT(resting.size(), levelStoves.size()) << "the level with the step bought draws more stove parts";

    Hover(list, kSecondStove);
    preview->Update(0.0f);
    const std::vector<TDrawnThing> hovered = StoveParts();
    for (const TDrawnThing& thing : levelStoves)
    {
        EXPECT_TRUE(Drawn(hovered, thing))
            << "the level draws " << Describe(thing) << "; under the pointer the shop draws " << StoveList(hovered);
        if (!Drawn(resting, thing))
            for (const TDrawnThing& shown : hovered)
                if (shown.picture == thing.picture && shown.at == thing.at)
                    EXPECT_TRUE(Lit(shown)) << Describe(shown) << " is new under the pointer, so it shows lit";
    }
    for (const TDrawnThing& thing : hovered)
        EXPECT_TRUE(Drawn(levelStoves, thing)) << "the shop draws " << Describe(thing) << ", which the level does not";

    // Nothing changes, nothing is rebuilt.
    std::vector<TSpritePtr> sprites = TSpriteHolder::GetInstance()->GetSprites();
    list.Update(0.0f);
    preview->Update(0.0f);
    EXPECT_TRUE(sprites == TSpriteHolder::GetInstance()->GetSprites());

    list.OnMouseLeave();
    list.Update(0.0f);
    preview->Update(0.0f);
    const std::vector<TDrawnThing> left = StoveParts();
    EXPECT_EQ(resting.size(), left.size()) << StoveList(left);
    for (const TDrawnThing& thing : left)
    {
        EXPECT_TRUE(Drawn(resting, thing)) << Describe(thing) << " stays after the pointer left";
        EXPECT_FALSE(Lit(thing)) << Describe(thing) << " stays lit after the pointer left";
    }

    // Bought, the stove stays.
    Hover(list, kSecondStove);
    list.OnMouseDown();
    list.OnMouseUp();
    list.Upgrade();
    ASSERT_EQ(bought.mUpgMeatSt2, progress->mLevelData.mUpgMeatSt2);
    list.Update(0.0f);
    preview->Update(0.0f);
    const std::vector<TDrawnThing> owned = StoveParts();
    for (const TDrawnThing& thing : levelStoves)
        EXPECT_TRUE(Drawn(owned, thing)) << "bought, the level draws " << Describe(thing) << "; the shop draws "
                                         << StoveList(owned);
}

// The log ride's and the haunted house's kitchens: the stoves of the two restaurant kinds.
INSTANTIATE_TEST_SUITE_P(Worlds, PreviewHover, ::testing::Values(2, 3), WorldName);

// The pointer going on and off a step whose things the preview builds as the level does, round
// after round: each rebuild takes out of the overlay all that the parts it replaces put there,
// their hidden quality marks too, so the overlay after a round is the resting preview's.
using PreviewHoverRounds = PreviewHover;

TEST_P(PreviewHoverRounds, RebuildingThePartsUnderThePointerLeavesNothingOfTheReplacedOnesInTheOverlay)
{
    const int world = GetParam();
    const int id = OpenShopOffering(world, [world](int step) { return shop_preview::StandsLevelThingOf(world, step); });
    ASSERT_NE(id, 0) << "no shop of the world offers a step whose things the preview builds";
    SCOPED_TRACE("the pointer on step " + std::to_string(id));

    std::unique_ptr<TSHLevel> preview = TSHLevel::Create(world);
    TSHUpgradesList list;
    list.ShowLevelThingsIn(preview.get());
    list.Update(0.0f);
    preview->Update(0.0f);
    const TSpriteHolder& overlay = *TSpriteHolder::GetInstance();
    const size_t resting = overlay.GetSprites().size();
    const auto round = [&] {
        Hover(list, id);
        preview->Update(0.0f);
        list.OnMouseLeave();
        list.Update(0.0f);
        preview->Update(0.0f);
    };
    round();
    const size_t afterFirst = overlay.GetSprites().size();
    EXPECT_EQ(afterFirst, resting) << "the pointer came and went once";
    for (int rounds = 1; rounds < 100; ++rounds)
        round();
    EXPECT_EQ(overlay.GetSprites().size(), afterFirst) << "after 100 rounds";
}

INSTANTIATE_TEST_SUITE_P(Worlds, PreviewHoverRounds, ::testing::Values(1, 2, 3, 4, 5), WorldName);

} // namespace
} // namespace shop_test
