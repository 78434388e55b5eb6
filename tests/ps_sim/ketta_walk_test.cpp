// The pirate-ship heroine as a walking figure: her configuration, the tap queue and its check
// marks, paths on the walk grid (the world's own and drawn ones), walking corner by corner, her
// speed factors, the mirrored picture walking left and what the headless screen shows of it.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "ox/drawspec.h"
#include "ox/xml.h"
#include "pirateship/sim/item.h"
#include "pirateship/sim/ketta.h"
#include "progress/userdata.h"
#include "support/ps_fixture.h"
#include "toolkit/resourcemanager.h"
#include "toolkit/walkgrid.h"

using namespace VT51;

namespace {

constexpr TPoint kStartCell(23, 15);
constexpr float kSpeed = 200.0f; // "speed" of the pirate ship's c_ketta.xml

TVec2 Centre(const TPoint& cell)
{
    return TWalkGrid::CalcNetToScreen(cell);
}

// A world object with check marks (two at most) whose control point is the cell.
class TTarget : public TPSGameObject
{
public:
    explicit TTarget(const TPoint& cell)
    {
        TiXmlDocument document;
        document.Parse("<o><checkmarks count=\"2\"><mark_1 layer=\"60\" offset=\"-9 -40\"/>"
                       "<mark_2 layer=\"60\" offset=\"9 -40\"/></checkmarks></o>");
        InitPointers(document.FirstChildElement());
        SetControlPoint(cell);
    }
    // The number the check marks show, in its bold tags; empty when hidden.
    std::string Number() const
    {
        const auto& number = GetCheckMarks().GetNumber();
        if (!number || !number->IsVisible() || !number->mTextGraphic)
            return std::string();
        const std::string text = number->mTextGraphic->GetText().get_utf8();
        const size_t begin = text.find("<b>"), end = text.find("</b>");
        return begin == std::string::npos || end == std::string::npos ? text : text.substr(begin, end + 4 - begin);
    }
};

class PSKettaWalk : public ps_test::PSTest
{
protected:
    void TearDown() override
    {
        mKetta.reset();
        TUserData::GetInstance()->mPathElement = nullptr;
        ps_test::PSTest::TearDown();
    }

    // The walk grid from the drawing (origin at her start cell unless given), then the heroine.
    void MakeKetta(const std::vector<std::string>& rows, const TPoint& origin = kStartCell)
    {
        mPath.Parse(str(restaurant_test::WalkGridXml(rows, origin.x, origin.y).c_str()));
        TUserData::GetInstance()->mPathElement = mPath.FirstChildElement();
        mKetta = std::make_unique<TPSKetta>();
    }
    void Step(uint32_t ms)
    {
        Frame(ms, [&](float dt) { mKetta->Update(dt); });
    }
    // Frames until she has no path, target or queue left; the positions she stood at after each.
    std::vector<TVec2> WalkUntilIdle(uint32_t ms, int maxFrames = 500)
    {
        std::vector<TVec2> positions;
        for (int frame = 0; frame < maxFrames; ++frame)
        {
            Step(ms);
            positions.push_back(mKetta->GetPosition());
            if (mKetta->GetPath().empty() && !mKetta->GetTarget() && mKetta->GetQueue().empty())
                break;
        }
        return positions;
    }
    bool Mirrored() const { return (mKetta->GetSprite()->mDrawSpec.mFlags & TDrawSpec::kMirrorHorizontal) != 0; }

    TiXmlDocument mPath;
    std::unique_ptr<TPSKetta> mKetta;
};

TEST_F(PSKettaWalk, ReadsThePirateShipConfigurationAndStandsOnHerStartCell)
{
    MakeKetta({"."});
    EXPECT_FLOAT_EQ(kSpeed, mKetta->GetSpeed());
    EXPECT_EQ(kPsObjectKetta, mKetta->GetObjectID());
    EXPECT_EQ(Centre(kStartCell), mKetta->GetPosition());
    EXPECT_EQ(TPSKetta::kStateStand, mKetta->GetState());
    // Hand offsets: x = factor x 28, y = -54, for stand, up, down, left, right.
    const float kFactors[TPSKetta::kStates][2] = {{-1, 1}, {1, -1}, {-1, 1}, {-1, -0.6f}, {1, 0.6f}};
    for (int state = 0; state < TPSKetta::kStates; ++state)
    {
        EXPECT_EQ(TVec2(kFactors[state][0] * 28, -54), mKetta->GetHandOffset(state, TPSKetta::kRight)) << state;
        EXPECT_EQ(TVec2(kFactors[state][1] * 28, -54), mKetta->GetHandOffset(state, TPSKetta::kLeft)) << state;
    }
    ASSERT_EQ(3u, mKetta->GetLayers().size());
    EXPECT_EQ(95, mKetta->GetLayers()[0].layer);
    EXPECT_FALSE(mKetta->IsAutoDishes());
    EXPECT_TRUE(mKetta->GetSprite()->GetAnimatedTexture());
}

TEST_F(PSKettaWalk, UpgradesBinDishesFromLevelTwoAndWalkFasterAtThree)
{
    const struct
    {
        int level;
        bool autoDishes;
        float speed;
    } kCases[] = {{0, false, kSpeed}, {1, false, kSpeed}, {2, true, kSpeed}, {3, true, 260.0f}};
    for (const auto& c : kCases)
    {
        TUserData::GetInstance()->mLevelData.mUpgKetta = c.level;
        MakeKetta({"."});
        EXPECT_EQ(c.autoDishes, mKetta->IsAutoDishes()) << c.level;
        EXPECT_FLOAT_EQ(c.speed, mKetta->GetSpeed()) << c.level;
    }
}

// Her picture sits 56 pixels above her feet; its depth band is the first whose y lies below the
// picture, and it shrinks further up the screen (full size at y 585).
TEST_F(PSKettaWalk, DepthBandAndPerspectiveFollowHerY)
{
    MakeKetta({"."});
    const struct
    {
        float y;
        int layer;
        float scale;
    } kCases[] = {{280, 95, 1.0f - 305 * 0.0005f}, {356, 215, 1.0f - 229 * 0.0005f}, {585, 300, 1.0f}};
    for (const auto& c : kCases)
    {
        mKetta->SetPosition(TVec2(400, c.y));
        EXPECT_EQ(c.layer, mKetta->GetSprite()->GetLayer()) << c.y;
        EXPECT_EQ(c.layer + 1, mKetta->GetBonusSprite()->GetLayer()) << c.y;
        EXPECT_NEAR(c.scale, mKetta->GetSprite()->mDrawSpec.mMatrix[0].x, 1e-5f) << c.y;
    }
}

TEST_F(PSKettaWalk, WalledOffObjectIsServedWhereSheStands)
{
    MakeKetta({"."});
    TTarget far(TPoint(40, 30));
    mKetta->AddObject(&far);
    Step(100);
    EXPECT_EQ(&far, mKetta->GetTarget());
    EXPECT_TRUE(mKetta->GetPath().empty());
    Step(100); // the arrival, where she stands
    EXPECT_EQ(nullptr, mKetta->GetTarget());
    EXPECT_EQ(Centre(kStartCell), mKetta->GetPosition());
    EXPECT_FALSE(far.IsPointed());
}

TEST_F(PSKettaWalk, ObjectOnHerOwnCellGivesAOnePointPath)
{
    MakeKetta({"."});
    TTarget here(kStartCell);
    mKetta->AddObject(&here);
    Step(100);
    ASSERT_EQ(1u, mKetta->GetPath().size());
    EXPECT_EQ(Centre(kStartCell), mKetta->GetPath().front());
    WalkUntilIdle(100);
    EXPECT_EQ(Centre(kStartCell), mKetta->GetPosition());
}

// Right one cell, then down one: the path is the corner and the goal. Each frame's step (20
// pixels) is longer than a leg (16), yet she lands exactly on the corner, turns there on a frame
// of its own, and lands exactly on the goal.
TEST_F(PSKettaWalk, WalkingLandsOnEachCorner)
{
    MakeKetta({"..", "#."});
    const TPoint corner(24, 15), goal(24, 16);
    TTarget station(goal);
    mKetta->AddObject(&station);
    Step(100);
    ASSERT_EQ((TWalkPath{Centre(corner), Centre(goal)}), mKetta->GetPath());

    const std::vector<TVec2> positions = WalkUntilIdle(100);
    // Turn, step, turn, step, arrival.
    const std::vector<TVec2> expected = {Centre(kStartCell), Centre(corner), Centre(corner), Centre(goal),
                                         Centre(goal)};
    EXPECT_EQ(expected, positions);
    EXPECT_EQ(TPSKetta::kStateStand, mKetta->GetState());
    EXPECT_EQ(TVec2(), mKetta->GetDirection());
}

// A long leg is walked 20 pixels a frame. A step that ends exactly on the corner has not passed
// it: she stands there and the next step drops it.
TEST_F(PSKettaWalk, ALongLegEndsExactlyOnItsCorner)
{
    MakeKetta({"......", "#####."});
    const TVec2 corner = Centre(TPoint(28, 15)), goal = Centre(TPoint(28, 16));
    TTarget station(TPoint(28, 16));
    mKetta->AddObject(&station);
    const std::vector<TVec2> positions = WalkUntilIdle(100);
    const std::vector<TVec2> expected = {Centre(kStartCell),
                                         Centre(kStartCell),
                                         TVec2(396, 248),
                                         TVec2(416, 248),
                                         TVec2(436, 248),
                                         corner,
                                         corner,
                                         corner,
                                         goal,
                                         goal};
    EXPECT_EQ(expected, positions);
}

// The world's own walk grid: from her start cell she reaches the deck and the drive-up window.
TEST_F(PSKettaWalk, TheShipsWalkGridLeadsFromHerStartToTheDeckAndTheWindow)
{
    TResourceManager* resources = TResourceManager::GetInstance();
    resources->EnqueueFile("config/levels/version1/path1.xml");
    for (int slice = 0; !resources->GetLoadQueue().empty() && slice < 100; ++slice)
        resources->LoadConfig();
    TiXmlDocument* grid = resources->GetXml("config/levels/version1/path1.xml");
    ASSERT_TRUE(grid);
    TUserData::GetInstance()->mPathElement = grid->FirstChildElement();
    mKetta = std::make_unique<TPSKetta>();
    for (const TPoint goal : {TPoint(10, 35), TPoint(57, 16), TPoint(54, 35)})
    {
        EXPECT_TRUE(mKetta->CalcPath(goal)) << goal.x << "," << goal.y;
        ASSERT_FALSE(mKetta->GetPath().empty());
        EXPECT_EQ(Centre(goal), mKetta->GetPath().back());
    }
}

// Her step speed: the configured speed, times 1.5 while a speed bonus runs, times 1.2 while the
// apprentice is on duty (his points reached their goal); one step walks exactly that far.
TEST_F(PSKettaWalk, SpeedIsMultipliedByTheBonusAndTheApprenticeOnDuty)
{
    const struct
    {
        bool bonus;
        bool onDuty;
        float factor;
    } kCases[] = {{false, false, 1.0f}, {true, false, 1.5f}, {false, true, 1.2f}, {true, true, 1.8f}};
    for (const auto& c : kCases)
    {
        TLevelData& level = TUserData::GetInstance()->mLevelData;
        level.mApprenticePoints = 5;
        level.mApprenticePointsCollected = c.onDuty ? 5 : 4;
        MakeKetta({"............................"});
        if (c.bonus)
        {
            // A speed bonus left on the spot where she stands.
            TTarget bonus(kStartCell);
            bonus.SetItem(TPSItemInfo{0, 0, 1, 2, 0});
            mKetta->AddObject(&bonus);
            WalkUntilIdle(10);
            ASSERT_GT(mKetta->GetBonusLeft(), 0.0f);
        }
        EXPECT_FLOAT_EQ(kSpeed * c.factor, mKetta->GetStepSpeed()) << c.factor;

        TTarget far(TPoint(50, 15));
        mKetta->AddObject(&far);
        Step(10); // the visit starts
        Step(10); // she turns
        const float x = mKetta->GetPosition().x;
        Step(100);
        EXPECT_NEAR(kSpeed * c.factor * 0.1f, mKetta->GetPosition().x - x, 0.01f) << c.factor;
        mKetta->DropChain();
    }
}

// A plus of corridors around her start cell: each leg's state and mirror flag.
TEST_F(PSKettaWalk, MirroredOnlyWhileWalkingLeft)
{
    MakeKetta({"###.###", "###.###", "###.###", ".......", "###.###", "###.###", "###.###"}, TPoint(20, 12));
    const struct
    {
        TPoint goal;
        int state;
        bool mirrored;
    } kLegs[] = {{TPoint(20, 15), TPSKetta::kStateWalkLeft, true},
                 {TPoint(26, 15), TPSKetta::kStateWalkRight, false},
                 {TPoint(23, 12), TPSKetta::kStateWalkUp, false},
                 {TPoint(23, 18), TPSKetta::kStateWalkDown, false}};
    for (const auto& leg : kLegs)
    {
        TTarget target(leg.goal);
        mKetta->AddObject(&target);
        Step(10); // the visit starts
        Step(10); // she turns
        EXPECT_EQ(leg.state, mKetta->GetState()) << leg.goal.x << "," << leg.goal.y;
        EXPECT_EQ(leg.mirrored, Mirrored()) << leg.goal.x << "," << leg.goal.y;
        WalkUntilIdle(100);
        EXPECT_FALSE(Mirrored());
        // Back to the start cell for the next leg.
        TTarget home(kStartCell);
        mKetta->AddObject(&home);
        WalkUntilIdle(100);
        ASSERT_EQ(Centre(kStartCell), mKetta->GetPosition());
    }
}

// A lesson's lock holds back the objects it does not ask for, never her queue: a tap while she
// walks is queued, locked or not.
TEST_F(PSKettaWalk, WhileLockedAndWalkingTapsAreQueued)
{
    MakeKetta({"........"});
    TTarget first(TPoint(30, 15)), second(TPoint(27, 15));
    mKetta->AddObject(&first);
    Step(10);
    ASSERT_EQ(&first, mKetta->GetTarget());
    mKetta->mLocked = true;
    mKetta->AddObject(&second);
    EXPECT_EQ((std::list<TPSGameObject*>{&second}), mKetta->GetQueue());
    EXPECT_TRUE(second.IsPointed());
}

// A, B, then A again: A shows number 1 with two marks, B number 2; the visits run in tap order,
// A twice.
TEST_F(PSKettaWalk, ObjectTappedTwiceIsVisitedTwiceWithTwoMarks)
{
    MakeKetta({"........"});
    TTarget a(TPoint(25, 15)), b(TPoint(27, 15));
    // Each leaves an item she takes (a bonus of no kind), so no visit fails.
    a.SetItem(TPSItemInfo{0, 0, 1, 0, 0});
    b.SetItem(TPSItemInfo{0, 0, 1, 0, 0});
    mKetta->AddObject(&a);
    mKetta->AddObject(&b);
    mKetta->AddObject(&a);
    EXPECT_EQ((std::list<TPSGameObject*>{&a, &b, &a}), mKetta->GetQueue());
    EXPECT_EQ("<b>1</b>", a.Number());
    EXPECT_EQ(2, a.GetCheckMarks().GetShownCount());
    EXPECT_EQ("<b>2</b>", b.Number());
    EXPECT_EQ(1, b.GetCheckMarks().GetShownCount());

    std::vector<TPSGameObject*> visited;
    for (int frame = 0; frame < 200 && visited.size() < 3; ++frame)
    {
        TPSGameObject* before = mKetta->GetTarget();
        Step(100);
        if (before && mKetta->GetTarget() != before)
            visited.push_back(before);
    }
    EXPECT_EQ((std::vector<TPSGameObject*>{&a, &b, &a}), visited);
    EXPECT_FALSE(a.IsPointed());
    EXPECT_FALSE(b.IsPointed());
}

TEST_F(PSKettaWalk, DropChainAbandonsQueueTargetAndPath)
{
    MakeKetta({"........"});
    TTarget a(TPoint(30, 15)), b(TPoint(27, 15));
    mKetta->AddObject(&a);
    mKetta->AddObject(&b);
    Step(10);
    Step(10);
    Step(100);
    const TVec2 where = mKetta->GetPosition();
    mKetta->DropChain();
    EXPECT_EQ(nullptr, mKetta->GetTarget());
    EXPECT_TRUE(mKetta->GetQueue().empty());
    EXPECT_TRUE(mKetta->GetPath().empty());
    EXPECT_EQ(TPSKetta::kStateStand, mKetta->GetState());
    EXPECT_FALSE(a.IsPointed());
    EXPECT_FALSE(b.IsPointed());
    Step(100);
    EXPECT_EQ(where, mKetta->GetPosition());
}

// The hands-full label: centred 120 pixels above her feet, gone after its display time (2 s)
// and a half-second fade; walking on starts the fade at once.
TEST_F(PSKettaWalk, HandsFullLabelShowsAboveHerThenFades)
{
    MakeKetta({".."});
    const THandsFullLabel& label = mKetta->GetFullLabel();
    mKetta->ShowFullHandsFeedback();
    ASSERT_TRUE(label.IsVisible());
    EXPECT_EQ(TRect(316, 108, 436, 148), label.GetSprite()->mBox);
    for (int frame = 0; frame < 21; ++frame)
        Step(100);
    EXPECT_TRUE(label.IsFading());
    EXPECT_TRUE(label.IsVisible());
    for (int frame = 0; frame < 6; ++frame)
        Step(100);
    EXPECT_FALSE(label.IsVisible());

    mKetta->ShowFullHandsFeedback();
    TTarget next(TPoint(24, 15));
    mKetta->AddObject(&next);
    Step(10); // the visit starts
    EXPECT_FALSE(label.IsFading());
    Step(10); // she turns to walk
    EXPECT_TRUE(label.IsFading());
}

// What the screen shows: walking left, her picture is the walking-right picture mirrored about
// her x. The pixel columns are mirrored about the line x, so column x + d walking left shows
// what column x - 1 - d shows walking right.
TEST_F(PSKettaWalk, GoingLeftTheScreenShowsHerMirrored)
{
    MakeKetta({"..............."}, TPoint(16, 15));
    const int x = int(Centre(kStartCell).x);
    const int y = int(Centre(kStartCell).y) - 56; // the middle of her picture
    const int kHalf = 40;
    // The row through her picture, from x - kHalf to x + kHalf - 1.
    auto row = [&]() {
        Draw();
        std::vector<uint32_t> pixels;
        for (int dx = -kHalf; dx < kHalf; ++dx)
            pixels.push_back(Pixel(x + dx, y));
        return pixels;
    };
    TTarget east(TPoint(30, 15)), west(TPoint(16, 15));
    // She heads for the target: the visit starts, then she turns without stepping yet.
    auto turnTowards = [&](TTarget& target) {
        mKetta->DropChain();
        mKetta->AddObject(&target);
        Step(1);
        Step(1);
        ASSERT_EQ(Centre(kStartCell), mKetta->GetPosition());
    };

    turnTowards(east);
    ASSERT_EQ(TPSKetta::kStateWalkRight, mKetta->GetState());
    const std::vector<uint32_t> right = row();
    turnTowards(west);
    ASSERT_EQ(TPSKetta::kStateWalkLeft, mKetta->GetState());
    ASSERT_TRUE(Mirrored());
    const std::vector<uint32_t> left = row();
    mKetta->DropChain();

    int drawn = 0, mirroredMatches = 0, unmirroredMatches = 0;
    for (size_t i = 0; i < right.size(); ++i)
    {
        drawn += (left[i] & 0x00FFFFFFu) != 0;
        mirroredMatches += left[i] == right[right.size() - 1 - i];
        unmirroredMatches += left[i] == right[i];
    }
    EXPECT_GT(drawn, 20);
    EXPECT_EQ(int(right.size()), mirroredMatches);
    // The picture is not symmetric, so the mirroring shows.
    EXPECT_LT(unmirroredMatches, int(right.size()) - 4);
}

} // namespace
