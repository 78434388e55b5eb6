// What a stove shows of its food stays in sight, on the game's own levels where players met it
// hidden (the log ride's level 13 with two stoves, the haunted house's level 23): the turn sign
// is drawn only while the stove asks for the turn, and wherever it is drawn a tap takes it (it had
// stood at the stove's foot at all times, and a tap on it while no turn was asked took the
// meatballs off instead); the heroine standing anywhere in front of the stoves hides none of their
// bars, ready signs, turn signs or turn bubbles; the turn bubble of a product taken fades at once
// (it had stayed over the empty stove until the next product cooked); the ready sign shows from
// the moment the food is done until it is taken.
#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "ox/xml.h"
#include "play/kitchen_pictures.h"
#include "play/pack_level_fixture.h"
#include "restaurant/kitchen/stove.h"
#include "restaurant/play/ketta.h"
#include "support/picking_pass.h"
#include "toolkit/spriteholder.h"

using namespace VT51;

namespace restaurant_test {
namespace {

class StoveSigns : public PackLevelTest
{
protected:
    void SetUp() override
    {
        PackLevelTest::SetUp();
        TiXmlElement* element = PackLevel(GetParam().level);
        ASSERT_NE(nullptr, element);
        BuildRow(element);
        Level().UnlockAll();
        for (TLRObject* object : Level().GetObjects())
            if (object->IsObjectID(kObjStove))
                mStoves.push_back(static_cast<TLRStove*>(object));
        ASSERT_FALSE(mStoves.empty()) << Where() << "no stove";
    }

    // The first raw product the stove cooks put on it.
    static void PutOn(TLRStove& stove)
    {
        std::set<eProduct> products;
        stove.GetWorkProducts(products);
        for (eProduct product : products)
            if (product != kProductNone && stove.IsRawType(product))
            {
                stove.Run(product);
                return;
            }
    }

    // One drawing: each of the sprites gets its own colour from 1 on, the others hide what they
    // are drawn over.
    Testing::TPickingPass& DrawnWith(const std::vector<TSpritePtr>& sprites)
    {
        mPass.Clear();
        mPass.PaintOthers(true);
        for (size_t i = 0; i < sprites.size(); ++i)
            mPass.Assign(sprites[i], int(i) + 1);
        mPass.Draw(TSpriteHolder::GetInstance()->GetSprites());
        return mPass;
    }

    void StandAt(const TPoint& cell)
    {
        Level().GetKetta()->SetPosition(TVec2(float(cell.x) * 16.0f + 8.0f, float(cell.y) * 16.0f + 8.0f));
    }

    std::vector<TLRStove*> mStoves;
    Testing::TPickingPass mPass;
};

TEST_P(StoveSigns, TheTurnSignIsDrawnOnlyWhileAskedForAndTakesEveryTapWhereItIsDrawn)
{
    for (TLRStove* stove : mStoves)
    {
        TLRTrigger& sign = *stove->GetQualityTrigger();
        StandAt(stove->GetControlPoint());
        PutOn(*stove);
        ASSERT_NE(TLRHeatStation::kRequestOpen, stove->GetRequestState());
        EXPECT_EQ(0, DrawnWith({sign.GetPicture()}).Count(1))
            << Where() << stove->GetName().get_utf8() << ": its turn sign is drawn while no turn is asked for";

        stove->SetQualityRequestState(TLRHeatStation::kRequestOpen);
        const std::vector<TPoint> drawn = DrawnWith({sign.GetPicture()}).Samples(1, 12);
        EXPECT_FALSE(drawn.empty()) << Where() << stove->GetName().get_utf8() << ": the turn asked for, no sign";
        for (const TPoint& point : drawn)
        {
            Level().OnMouseMove(point);
            EXPECT_EQ(&sign, Level().GetHoverObject())
                << Where() << stove->GetName().get_utf8() << ": the turn sign drawn at (" << point.x << ", " << point.y
                << ") does not take the tap";
        }
        stove->SetQualityRequestState(TLRHeatStation::kRequestClosed);
        stove->Take();
    }
}

TEST_P(StoveSigns, TheHeroineInFrontOfTheStovesHidesNoneOfTheirSigns)
{
    for (TLRStove* stove : mStoves)
    {
        PutOn(*stove);
        stove->Complete();
        stove->SetQualityRequestState(TLRHeatStation::kRequestOpen);
        stove->GetQualityRequest().Update(1.0f); // fully shown
    }
    const TPoint lane = mStoves.front()->GetControlPoint();
    for (TLRStove* stove : mStoves)
        for (int dx = -4; dx <= 4; ++dx)
        {
            StandAt(TPoint(stove->GetControlPoint().x + dx, lane.y));
            const TLRQualityRequest& bubble = stove->GetQualityRequest();
            const std::vector<std::pair<const char*, std::vector<TSpritePtr>>> signs = {
                {"bar", {stove->GetCookProgress()}},
                {"ready sign", {stove->GetReadySign()}},
                {"turn sign", {stove->GetQualityTrigger()->GetPicture()}},
                {"turn bubble", {bubble.GetCloudSprite(), bubble.GetObjectSprite()}}};
            std::vector<std::vector<TSpritePtr>> groups;
            for (const auto& sign : signs)
                groups.push_back(sign.second);
            const int heroineId = DrawGroupsAndHeroine(mPass, groups, *Level().GetKetta());
            for (size_t i = 0; i < signs.size(); ++i)
            {
                EXPECT_GT(mPass.Footprint(int(i) + 1), 0) << Where() << "no " << signs[i].first << " drawn";
                // What the heroine hides of it: what covers it, less what covers it besides her.
                const float byHer = mPass.CoveredShare(int(i) + 1) - mPass.CoveredShare(int(i) + 1, {heroineId});
                EXPECT_EQ(0.0f, byHer) << Where() << stove->GetName().get_utf8() << "'s " << signs[i].first
                                       << ", the heroine standing " << dx << " cells from it: hidden by "
                                       << mPass.Covers(int(i) + 1, {}, {{heroineId, "the heroine"}});
            }
        }
}

TEST_P(StoveSigns, TheTurnBubbleOfATakenProductFadesAtOnce)
{
    for (TLRStove* stove : mStoves)
    {
        PutOn(*stove);
        stove->SetQualityRequestState(TLRHeatStation::kRequestOpen);
        for (int frame = 0; frame < 20; ++frame)
            Frame(50, [&](float dt) { stove->Update(dt); });
        const TLRQualityRequest& bubble = stove->GetQualityRequest();
        ASSERT_GT(DrawnWith({bubble.GetCloudSprite()}).Footprint(1), 0) << Where() << "the turn bubble is up";
        for (int frame = 0; frame < 40 && stove->GetState() != TLRHeatStation::kStateCooked; ++frame)
            Frame(50, [&](float dt) {
                stove->Update(dt);
                stove->Complete();
            });
        stove->Take();
        for (int frame = 0; frame < 20; ++frame) // a second: the fade takes half of it
            Frame(50, [&](float dt) { stove->Update(dt); });
        EXPECT_EQ(0, DrawnWith({bubble.GetCloudSprite(), bubble.GetObjectSprite()}).Footprint(1))
            << Where() << stove->GetName().get_utf8() << ": the turn bubble still stands over the empty stove";
    }
}

TEST_P(StoveSigns, TheReadySignShowsFromTheMomentTheFoodIsDoneUntilItIsTaken)
{
    for (TLRStove* stove : mStoves)
    {
        const std::string what = Where() + stove->GetName().get_utf8();
        const auto readyDrawn = [&] { return DrawnWith({stove->GetReadySign()}).Footprint(1) > 0; };
        const auto cook = [&] {
            PutOn(*stove);
            Frame(100, [&](float dt) { stove->Update(dt); });
            EXPECT_FALSE(readyDrawn()) << what << ": ready while cooking";
            for (int frame = 0; frame < 400 && stove->GetState() == TLRHeatStation::kStateCooking; ++frame)
                Frame(100, [&](float dt) { stove->Update(dt); });
            ASSERT_EQ(TLRHeatStation::kStateCooked, stove->GetState()) << what;
        };
        cook();
        EXPECT_TRUE(readyDrawn()) << what << ": no ready sign the moment the food is done";
        stove->Take();
        EXPECT_FALSE(readyDrawn()) << what << ": ready when taken";
        // Done, overcooking and about to burn, the food can be taken as it is; burnt, no longer.
        cook();
        for (int frame = 0; frame < 200 && stove->GetState() != TLRHeatStation::kStateBurnt; ++frame)
        {
            EXPECT_TRUE(readyDrawn()) << what << ": no ready sign in state " << stove->GetState();
            Frame(500, [&](float dt) { stove->Update(dt); });
        }
        ASSERT_EQ(TLRHeatStation::kStateBurnt, stove->GetState()) << what;
        EXPECT_FALSE(readyDrawn()) << what << ": ready when burnt";
        stove->Take();
    }
}

INSTANTIATE_TEST_SUITE_P(PlayersLevels, StoveSigns,
                         ::testing::Values(sPackRow{2, false, 3}, sPackRow{2, false, 4}, sPackRow{3, false, 3}),
                         PackRowName);

} // namespace
} // namespace restaurant_test
