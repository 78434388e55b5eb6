// The heroine as a walking figure: her configuration, start cell, upgrades and speeds, walking a
// path on the walk grid one axis at a time, her drawing (textures, mirror, scale, layer) and what
// the headless screen shows of her.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "play/cell_centre.h"
#include "play/ketta_fixture.h"
#include "progress/userdata.h"
#include "restaurant/kitchen/source.h"
#include "toolkit/resourcemanager.h"
#include "toolkit/walkgrid.h"

using namespace VT51;
using play_test::Centre;
using play_test::KettaTest;

namespace {

// Her start cell (23, 15) is walkable, as is a corridor to the right and one down from its end.
const std::vector<std::string> kCorridors = {
    "..........",
    "#########.",
    "#########.",
    "#########.",
};
const TPoint kOrigin(23, 15);

class KettaWalk : public KettaTest
{
protected:
    void TearDown() override
    {
        mMeat.reset();
        KettaTest::TearDown();
    }
    // A meat source whose control point is the cell.
    TLRSource& MeatAt(const TPoint& cell)
    {
        mMeat = std::make_unique<TLRSource>();
        kitchen_test::Build(*mMeat, "o_meat");
        mMeat->SetControlPoint(cell);
        return *mMeat;
    }
    std::unique_ptr<TLRSource> mMeat;
};

TEST_F(KettaWalk, ReadsEveryKeyOfTheLogRideConfiguration)
{
    MakeKetta();
    EXPECT_FLOAT_EQ(200.0f, Ketta().GetSpeed());
    EXPECT_FALSE(Ketta().IsAutoTrash());
    EXPECT_EQ(TVec2(0, -56), Ketta().GetCenterOffset());
    // Hand offsets: x = factor x 28, y = -54, for stand, up, down, left, right.
    const float kFactors[TLRKetta::kStates][2] = {{-1, 1}, {1, -1}, {-1, 1}, {-1, -0.6f}, {1, 0.6f}};
    for (int state = 0; state < TLRKetta::kStates; ++state)
        for (int hand : {TLRKetta::kRight, TLRKetta::kLeft})
        {
            EXPECT_FLOAT_EQ(kFactors[state][hand] * 28.0f, Ketta().GetHandOffset(state, hand).x) << state;
            EXPECT_FLOAT_EQ(-54.0f, Ketta().GetHandOffset(state, hand).y) << state;
        }
    EXPECT_EQ((std::vector<int>{1, 2, 3}), Ketta().GetStarLevels());
    ASSERT_EQ(3u, Ketta().GetLayers().size());
    EXPECT_EQ(440, Ketta().GetLayers()[1].y);
    EXPECT_EQ(215, Ketta().GetLayers()[1].layer);
    EXPECT_EQ(TLRKetta::kStateStand, Ketta().GetState());
    EXPECT_FALSE(Ketta().GetHandsFullMessage()->IsVisible());
    EXPECT_FALSE(Ketta().GetSpeedBonusSprite()->IsVisible());
}

TEST_F(KettaWalk, StartsOnCell23_15AndThreeCellsFurtherRightInWorld4)
{
    MakeKetta();
    EXPECT_EQ(TVec2(376, 248), Ketta().GetPosition());
    mKetta.reset();
    TUserData::GetInstance()->mWorld = 4;
    MakeKetta();
    EXPECT_EQ(TVec2(424, 248), Ketta().GetPosition());
}

TEST_F(KettaWalk, UpgradeLevelsSetAutoTrashAndLevel3ReplacesTheSpeed)
{
    const struct
    {
        int level;
        float speed;
        bool autoTrash;
    } kCases[] = {{1, 200, false}, {2, 200, true}, {3, 260, true}};
    for (const auto& c : kCases)
    {
        TUserData::GetInstance()->mLevelData.mUpgKetta = c.level;
        MakeKetta();
        EXPECT_FLOAT_EQ(c.speed, Ketta().GetSpeed()) << "level " << c.level << ": replaced, not 200 + 260";
        EXPECT_EQ(c.autoTrash, Ketta().IsAutoTrash()) << c.level;
        mKetta.reset();
    }
}

TEST_F(KettaWalk, PowerUpAndApprenticeFactorsMultiply)
{
    MakeKetta();
    TLevelData& record = TUserData::GetInstance()->mLevelData;
    record.mApprenticePoints = 5;
    record.mApprenticePointsCollected = 4;
    EXPECT_FLOAT_EQ(200.0f, Ketta().GetStepSpeed());
    Ketta().SpeedUp();
    EXPECT_FLOAT_EQ(10.0f, Ketta().GetSpeedBonusTimeLeft());
    EXPECT_TRUE(Ketta().GetSpeedBonusSprite()->IsVisible());
    EXPECT_FLOAT_EQ(300.0f, Ketta().GetStepSpeed());
    record.mApprenticePointsCollected = 5;
    EXPECT_FLOAT_EQ(360.0f, Ketta().GetStepSpeed()) << "1.5 x 1.2 = 1.8 times the speed";
    // The power-up runs out: the mark hides and the factor goes.
    for (int frame = 0; frame < 101; ++frame)
        Step(100);
    EXPECT_FLOAT_EQ(0.0f, Ketta().GetSpeedBonusTimeLeft());
    EXPECT_FALSE(Ketta().GetSpeedBonusSprite()->IsVisible());
    EXPECT_FLOAT_EQ(240.0f, Ketta().GetStepSpeed());
    record.mApprenticePoints = 0;
    record.mApprenticePointsCollected = 0;
    EXPECT_FLOAT_EQ(200.0f, Ketta().GetStepSpeed()) << "a level without apprentice points has no apprentice";
}

TEST_F(KettaWalk, WalksAnLPathAxisByAxisLandingExactlyOnEachWaypoint)
{
    MakeKetta(kCorridors, kOrigin);
    TLRSource& meat = MeatAt(TPoint(32, 18));
    Ketta().AddObject(&meat);
    EXPECT_TRUE(meat.IsPointed());

    Step(50); // takes the target and finds the path
    EXPECT_EQ(&meat, Ketta().GetTarget());
    EXPECT_EQ((TWalkPath{Centre(32, 15), Centre(32, 18)}), Ketta().GetPath());
    Step(50); // turns: no step on the frame that picks the direction
    EXPECT_EQ(TVec2(376, 248), Ketta().GetPosition());
    EXPECT_EQ(TLRKetta::kStateWalkRight, Ketta().GetState());
    EXPECT_EQ(TVec2(1, 0), Ketta().GetMoveDirection());
    Step(50);
    EXPECT_FLOAT_EQ(376.0f + 200.0f * GameTimer().GetTickTime(), Ketta().GetPosition().x) << "200 px/s";
    EXPECT_GT(Ketta().GetPosition().x, 376.0f);
    EXPECT_EQ(248.0f, Ketta().GetPosition().y);

    std::vector<TVec2> positions;
    for (int frame = 0; frame < 200 && !Ketta().GetPath().empty(); ++frame)
    {
        Step(50);
        positions.push_back(Ketta().GetPosition());
        // Always on one of the two legs.
        EXPECT_TRUE(positions.back().y == 248.0f || positions.back().x == Centre(32, 15).x) << frame;
    }
    EXPECT_NE(positions.end(), std::find(positions.begin(), positions.end(), Centre(32, 15)))
        << "the corner is reached exactly";
    EXPECT_EQ(Centre(32, 18), Ketta().GetPosition());
    EXPECT_EQ(TLRKetta::kStateStand, Ketta().GetState());
    EXPECT_TRUE(Ketta().GetHand(TLRKetta::kRight).empty());

    Step(50); // arrives: one visit
    EXPECT_EQ(nullptr, Ketta().GetTarget());
    EXPECT_TRUE(Ketta().GetHand(TLRKetta::kRight).FindProduct(kProductMeatRaw));
    EXPECT_FALSE(meat.IsPointed());
    EXPECT_EQ(1, Played("audio/sfx/game/ketta_take"));
}

TEST_F(KettaWalk, WalkingLeftMirrorsTheRunRightTexturesAndOtherStatesClearTheFlag)
{
    MakeKetta({"..........."}, TPoint(13, 15));
    TResourceManager* resources = TResourceManager::GetInstance();
    EXPECT_EQ(resources->GetAnimTexture("ketta/stand"), Ketta().GetBodySprite()->GetAnimatedTexture());
    TLRSource& meat = MeatAt(TPoint(18, 15));
    Ketta().AddObject(&meat);
    Step(50);
    Step(50);
    EXPECT_EQ(TLRKetta::kStateWalkLeft, Ketta().GetState());
    EXPECT_EQ(resources->GetAnimTexture("ketta/run_r"), Ketta().GetBodySprite()->GetAnimatedTexture());
    EXPECT_EQ(uint32_t(TDrawSpec::kMirrorHorizontal), Ketta().GetBodySprite()->mDrawSpec.mFlags);
    StepUntilIdle(50);
    EXPECT_EQ(0u, Ketta().GetBodySprite()->mDrawSpec.mFlags);
    // One hand full now: the standing texture with one dish.
    EXPECT_EQ(resources->GetAnimTexture("ketta/stand1"), Ketta().GetBodySprite()->GetAnimatedTexture());
}

// Her dishes are drawn where the pose she shows holds them: every pose, whether she turns,
// stops or merely steps (the stop used to leave them at the walking place).
TEST_F(KettaWalk, HerDishesAreDrawnInTheHandsOfEveryPose)
{
    MakeKetta(kCorridors, kOrigin);
    const auto expectHandsOfPose = [this](const char* when) {
        const int state = Ketta().GetState() < TLRKetta::kStates ? Ketta().GetState() : TLRKetta::kStateStand;
        for (int hand : {TLRKetta::kRight, TLRKetta::kLeft})
            EXPECT_EQ(Ketta().GetPosition() + Ketta().GetHandOffset(state, hand),
                      Ketta().GetHandVisual(hand).GetPosition())
                << when << ", pose " << state << ", hand " << hand;
    };
    for (int state : {TLRKetta::kStateWalkRight, TLRKetta::kStateWalkUp, TLRKetta::kStateWalkLeft,
                      TLRKetta::kStateWalkDown, TLRKetta::kStateStand})
    {
        Ketta().SetState(state);
        expectHandsOfPose("set");
    }
    // Out along the corridor and down (right, down, stop), then back (up, left, stop).
    for (const TPoint& cell : {TPoint(32, 18), kOrigin})
    {
        Ketta().AddObject(&MeatAt(cell));
        for (int frame = 0; frame < 300 && (Ketta().GetTarget() || !Ketta().GetPath().empty() ||
                                            Ketta().GetPosition() != Centre(cell.x, cell.y));
             ++frame)
        {
            Step(50);
            expectHandsOfPose("walking");
        }
        Step(50);
        EXPECT_EQ(TLRKetta::kStateStand, Ketta().GetState());
        expectHandsOfPose("arrived");
    }
}

TEST_F(KettaWalk, WalledOffTargetHasNoPathSoSheActsWhereSheStands)
{
    MakeKetta({"....#...."}, kOrigin);
    TLRSource& meat = MeatAt(TPoint(30, 15));
    Ketta().AddObject(&meat);
    Step(50);
    EXPECT_EQ(&meat, Ketta().GetTarget());
    EXPECT_TRUE(Ketta().GetPath().empty());
    Step(50);
    EXPECT_EQ(TVec2(376, 248), Ketta().GetPosition());
    EXPECT_TRUE(Ketta().GetHand(TLRKetta::kRight).FindProduct(kProductMeatRaw));
}

TEST_F(KettaWalk, ATargetOnHerOwnCellIsVisitedWithoutWalkingOrTurning)
{
    MakeKetta(kCorridors, kOrigin);
    TLRSource& meat = MeatAt(kOrigin);
    Ketta().AddObject(&meat);
    Step(50);
    EXPECT_EQ((TWalkPath{Centre(23, 15)}), Ketta().GetPath());
    Step(50);
    EXPECT_EQ(TLRKetta::kStateStand, Ketta().GetState());
    EXPECT_TRUE(Ketta().GetPath().empty());
    Step(50);
    EXPECT_EQ(TVec2(376, 248), Ketta().GetPosition());
    EXPECT_FALSE(Ketta().GetHand(TLRKetta::kRight).empty());
}

TEST_F(KettaWalk, ScaleGrowsUpTheScreenAndTheLayerFollowsHerFeet)
{
    MakeKetta();
    const struct
    {
        float y;
        float scale;
        int layer;
    } kCases[] = {
        // Body centre y - 56 against the layer records 250, 440, 1000.
        {585, 1.0f, 300}, {185, 1.2f, 95}, {385, 1.1f, 215}, {785, 0.9f, 300}, {420, 1.0825f, 215},
    };
    for (const auto& c : kCases)
    {
        Ketta().SetPosition(TVec2(400, c.y));
        EXPECT_FLOAT_EQ(c.scale, Ketta().GetBodySprite()->mDrawSpec.mMatrix[0].x) << c.y;
        EXPECT_EQ(c.layer, Ketta().GetLayer()) << c.y;
        EXPECT_EQ(c.layer, Ketta().GetBodySprite()->GetLayer()) << c.y;
        EXPECT_EQ(c.layer + 1, Ketta().GetSpeedBonusSprite()->GetLayer()) << c.y;
    }
}

TEST_F(KettaWalk, TheScreenShowsHerWhereSheWalks)
{
    MakeKetta(kCorridors, kOrigin);
    Draw();
    // Her dress, below her head, at her body centre (position + (0, -56)) and a little lower.
    const TVec2 start = Ketta().GetPosition();
    EXPECT_NE(0xFF000000u, Pixel(int(start.x), int(start.y) - 40));
    TLRSource& meat = MeatAt(TPoint(32, 15));
    Ketta().AddObject(&meat);
    for (int frame = 0; frame < 100 && Ketta().GetPosition() != Centre(32, 15); ++frame)
        Step(50);
    Draw();
    EXPECT_EQ(0xFF000000u, Pixel(int(start.x), int(start.y) - 40)) << "she has left her start";
    EXPECT_NE(0xFF000000u, Pixel(int(Centre(32, 15).x), int(Centre(32, 15).y) - 40));
    // Arrived: the meat shows in her right hand, held out to the viewer's left.
    Step(50);
    ASSERT_FALSE(Ketta().GetHand(TLRKetta::kRight).empty());
    Draw();
    const TVec2 hand = Ketta().GetPosition() + Ketta().GetHandOffset(TLRKetta::kStateStand, TLRKetta::kRight);
    EXPECT_EQ(Ketta().GetPosition() + TVec2(-28, -54), hand);
    EXPECT_FALSE(Ketta().GetHandVisual(TLRKetta::kRight).GetShown().empty());
    EXPECT_NE(0xFF000000u, Pixel(int(hand.x), int(hand.y)));
    SavePicture("ketta_walked");
}

} // namespace
