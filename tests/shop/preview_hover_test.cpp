// A stove step under the pointer shows the level's own stove: the preview builds the stoves of
// the level the shop leads to with the step bought, by the level's code, lit at the level's
// place (with the trigger and the coals the level draws with it); the pointer leaving shows the
// resting kitchen again, and a purchase keeps the stove shown. The kitchen is rebuilt only when
// the step under the pointer changes.
#include <gtest/gtest.h>

#include <algorithm>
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
    // The first story shop of the world that offers the step, opened; false when none does.
    bool OpenShopOffering(int world, int id)
    {
        TLevelData levelBefore;
        for (const TShopVisit& visit : ShopsOf(world))
        {
            if (visit.mode != 0)
                continue;
            OpenShopBefore(world, visit, levelBefore);
            bool offered = false;
            {
                std::unique_ptr<TSHLevel> preview = TSHLevel::Create(world);
                TSHUpgradesList list;
                offered = list.FindEntry(id) != nullptr;
                levelBefore = TUserData::GetInstance()->mLevelData;
            }
            TSpriteHolder::GetInstance()->RemoveChildren();
            if (offered)
                return true;
            TUserData::GetInstance()->mLevelData = levelBefore;
            levelBefore = BuildLevel(world, nullptr);
        }
        return false;
    }
};

TEST_P(PreviewHover, TheSecondStoveUnderThePointerIsTheLevelsStoveAtItsPlaceAndLeavingRestoresTheKitchen)
{
    const int world = GetParam();
    ASSERT_TRUE(OpenShopOffering(world, kSecondStove));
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

} // namespace
} // namespace shop_test
