// The car guest on the fixture's clock, with its own guest file served from memory: the drive to
// the window, the wait that costs a heart per eleventh, the gong, the payments per item, coffee,
// the pleased reaction, the angry exit and what is dropped of a malformed order list.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "pirateship/sim/car.h"
#include "pirateship/sim/carcloud.h"
#include "pirateship/sim/kitchenorders.h"
#include "pirateship/sim/scoresys.h"
#include "progress/userdata.h"
#include "sim_helpers.h"
#include "support/debug_capture.h"
#include "support/ps_fixture.h"
#include "support/score_texts.h"
#include "toolkit/curveeffects.h"
#include "toolkit/flytext.h"
#include "toolkit/memory_files.h"
#include "toolkit/resourcemanager.h"
#include "toolkit/storage.h"

namespace {

using ps_test::kCarDish;
using ps_test::kCola;
using ps_test::kDonut;
using ps_test::kFrameMs;
using restaurant_test::TakeTexts;
using restaurant_test::TShownText;
using VT51::TVec2;

// SetUp uses this path twice, once to register the text in memory and once to load it, so both
// must name the same file.
constexpr const char* kCustomersFile = "config/pirate_ship/c_customers.xml";
// An 11 s sit wait (a heart a second), a 10 s gong, 3 s of fast service for kind 1 only.
constexpr const char* kCustomers =
    R"(<customers coffee_inc_mood_points1="2" coffee_inc_mood_points2="3" fast_service_inc_mood_points="1">)"
    R"(<customer01 sit_angry_steam_frame="1" sit_very_angry_steam_frame="2"><time_sit_wait val="11"/>)"
    R"(<time_gong val="10"/></customer01>)"
    R"(<customer02 deliver_inc_mood_time="3"><time_sit_wait val="110"/><time_gong val="10"/></customer02>)"
    R"(<customer03><time_sit_wait val="110"/></customer03>)"
    R"(<customer10><time_sit_wait val="11"/><time_gong val="10"/></customer10>)"
    R"(</customers>)";

// Each test gets the level fixture, the customer file above and a kitchen processor, and keeps at
// most one car in mCar. Time passes only through Run, which updates the car once per fixture
// frame. Car kinds count from 0 while the elements of the file count from 1, so kind 1 reads
// customer02.
class PSCar : public ps_test::PSTest
{
protected:
    void SetUp() override
    {
        PSTest::SetUp();
        // The text has to be in the memory files before LoadXml asks for the path, and the config
        // is reloaded only after that, so that cars made later read these times.
        mFiles.Add(kCustomersFile, kCustomers);
        TResourceManager::GetInstance()->LoadXml(VT51::str(kCustomersFile));
        TResourceManager::GetInstance()->ReloadConfig();
        TPSKitchenProcessor::Create();
    }
    void TearDown() override
    {
        // The car goes first, while the kitchen processor that holds its orders and the rest of
        // the fixture still exist.
        mCar.reset();
        TPSKitchenProcessor::Destroy();
        // Fly texts and hearts live in global storages, so any left over would be counted by the
        // next test.
        TStorage<TVLFlyText>::DestroyAll();
        TStorage<TVLFXHippieHeart>::DestroyAll();
        PSTest::TearDown();
    }

    // As the arrival queue builds it.
    TPSCar& MakeCar(std::vector<int> orders, int kind = 0, int color = 1)
    {
        // Replaces the car of an earlier call, so a reference returned before is dead from here
        // on. Tests that loop over kinds or colours take a new one each turn.
        mCar = std::make_unique<TPSCar>();
        mCar->SetCustomerType(kind);
        mCar->SetColor(color);
        for (int code : orders)
            mCar->AddOrder(code);
        // Kind, colour and orders are set before Init, and state 0, the drive to the window, is
        // entered last.
        mCar->Init();
        mCar->SetState(0);
        return *mCar;
    }
    void Run(float seconds)
    {
        // Rounds to the nearest whole frame rather than cutting off, so Run(kFrameMs / 1000.0f)
        // comes to int(1.5) and steps exactly one frame despite float error.
        for (int frames = int(seconds * 1000.0f / kFrameMs + 0.5f); frames > 0; --frames)
            Frame(kFrameMs, [&](float dt) { mCar->Update(dt); });
    }
    // Frames until the car waits at the window (its drive is a few seconds long).
    TPSCar& DriveIn()
    {
        // The limit of 1000 frames turns a car that never arrives into a failed expectation
        // instead of an endless loop. It stops on the very frame that enters state 1, so waits
        // counted by the tests start from there.
        for (int frames = 0; mCar->GetState() != 1 && frames < 1000; ++frames)
            Run(kFrameMs / 1000.0f);
        EXPECT_EQ(1, mCar->GetState());
        return *mCar;
    }
    static std::list<int> KitchenList()
    {
        std::list<int> codes;
        TPSKitchenProcessor::GetInstance()->DumpOrders(codes);
        return codes;
    }
    // Code 0 stands for an empty hand. Tests pass it to SetItem to end a pleased reaction.
    static TPSItemInfo Item(int code, int quality = 0) { return TPSItemInfo{0, 0, code, 0, quality}; }
    // Where the texts of a payment and a delivery at the point start, made by the score system
    // itself (the points are taken back).
    static std::vector<std::pair<int, int>> PaymentTextsAt(TVec2 at, int price, int mood, int quality)
    {
        // Clears whatever is on screen so that the texts taken at the end are only those made
        // here. Callers must therefore take the car's own texts before they call this.
        TStorage<TVLFlyText>::DestroyAll();
        const unsigned score = TUserData::GetInstance()->GetLevelScore();
        TPSScoreSys::GetInstance()->AddMoney(at, price, mood);
        // Quality hearts are expected 60 to the right of the price. Without quality the delivery
        // is made at the point itself.
        TPSScoreSys::GetInstance()->AddDeliver(quality ? at + TVec2(60, 0) : at, quality, false);
        TUserData::GetInstance()->mLevelData.mLevelScore = score;
        return Points(TakeTexts());
    }
    static std::vector<std::pair<int, int>> Points(const std::vector<TShownText>& texts)
    {
        // Only the places and the number of texts are compared, not their wording. Sorting makes
        // the order in which they were created irrelevant, while duplicates still count.
        std::vector<std::pair<int, int>> points;
        for (const TShownText& text : texts)
            points.push_back({text.x, text.y});
        std::sort(points.begin(), points.end());
        return points;
    }
    static VT51::str BodyShown(const TPSCar& car)
    {
        // A body without a texture gives an empty name, so a comparison fails instead of following
        // a null pointer.
        const VT51::TAnimatedTexturePtr& texture = car.GetBody()->GetAnimatedTexture();
        return texture ? texture->GetName() : VT51::str();
    }
    static int Cost(int entry) { return TPSScoreSys::GetInstance()->GetCost(entry); }

    toolkit_test::TMemoryFiles mFiles;
    std::unique_ptr<TPSCar> mCar;
};

TEST_F(PSCar, ItDrivesInAlongItsCurveAndOrdersAtTheWindow)
{
    TPSCar& car = MakeCar({kCarDish, kCola});
    EXPECT_EQ(14, car.GetObjectID());
    // GetCarPosition is the stop at the window, not where the car is now, and a car still driving
    // in must not react to a click there.
    EXPECT_FALSE(
        car.HitTest(VT51::TPoint{int(car.GetCarPosition().x), int(car.GetCarPosition().y)}, VT51::TDrawSpec()));
    EXPECT_TRUE(car.GetCarSprite()->IsVisible());
    Run(0.1f);
    EXPECT_EQ(0, car.GetState());
    EXPECT_NE(car.GetCarPosition(), car.GetPosition()) << "still on its way";
    EXPECT_TRUE(KitchenList().empty()) << "orders are announced at the window";
    DriveIn();
    EXPECT_EQ(car.GetCarPosition(), car.GetPosition());
    EXPECT_EQ(1, Played("audio/sfx/game/car_appear"));
    // Reading the bell also clears it. Tests that look for a later bell first call IsGongReady
    // once to use up this one.
    EXPECT_TRUE(car.IsGongReady()) << "the bell rings at arrival";
    EXPECT_FALSE(car.IsGongReady()) << "once";
    EXPECT_EQ(kCarDish, car.GetItem().code);
    EXPECT_EQ(kCola, car.GetItem2().code);
    EXPECT_EQ(0, car.GetItem3().code);
    EXPECT_EQ(2, car.GetCloud().GetItemCount());
    EXPECT_TRUE(car.GetCloud().IsShowing());
    EXPECT_EQ((std::list<int>{100000, kCola}), KitchenList()) << "the dish by its part, the cola as it is";
}

TEST_F(PSCar, HeadlessTheCarDrivesItsCurveAndStopsAtTheWindow)
{
    // A point on the wooden hull, left of and below the car's centre.
    const auto hullIsDrawnAt = [this](TVec2 car) {
        // Draws a fresh frame before reading the pixel, since the car may have moved since the
        // last one. Brown wood is recognised by red above 100, then green, then blue in falling
        // order.
        Draw();
        const uint32_t pixel = Pixel(int(car.x) - 60, int(car.y) + 20);
        const int r = int(pixel >> 16 & 0xFF), g = int(pixel >> 8 & 0xFF), b = int(pixel & 0xFF);
        return r > 100 && r > g && g > b;
    };
    TPSCar& car = MakeCar({kCarDish});
    const TVec2 window = car.GetCarPosition();
    Run(0.1f);
    // 1024 is the right edge of the screen, and the further 110 keeps the car's body out of view
    // at the start.
    EXPECT_GT(car.GetPosition().x, 1024.0f + 110.0f) << "it starts beyond the right edge";
    EXPECT_FALSE(hullIsDrawnAt(window));
    Run(1.2f);
    const TVec2 onTheWay = car.GetPosition();
    EXPECT_GT(onTheWay.x, window.x);
    EXPECT_LT(onTheWay.x, 1024.0f);
    EXPECT_EQ(window.y, onTheWay.y);
    EXPECT_TRUE(hullIsDrawnAt(onTheWay));
    DriveIn();
    EXPECT_EQ(window, car.GetPosition());
    EXPECT_TRUE(hullIsDrawnAt(window));
    SavePicture("car_at_the_window");
}

TEST_F(PSCar, AnElevenSecondWaitCostsAHeartASecondAndTenSecondsSendItOffAngry)
{
    for (int color : {1, 0})
    {
        // The level's counters carry over from the first colour to the second, so the loss is
        // measured against the value at the start of each turn.
        const int lostBefore = TUserData::GetInstance()->mLevelData.mCustomersLostOnDriveThrough;
        TPSCar& car = MakeCar({kCarDish}, 0, color);
        DriveIn();
        // Drops texts from the arrival, so that the one text expected at the end can only be the
        // penalty.
        TakeTexts();
        // A heart goes a second after the last one, give or take the frame that ends the second.
        Run(0.25f);
        for (int second = 1; second <= 9; ++second)
        {
            Run(1.0f);
            EXPECT_EQ(10 - second, car.GetMood()) << "colour " << color << " after " << second << " s";
        }
        EXPECT_EQ(1, car.GetState());
        EXPECT_EQ(2, car.GetAngerLevel());
        Run(1.0f);
        EXPECT_EQ(4, car.GetState()) << "colour " << color;
        EXPECT_FALSE(car.SetItem(Item(TPSCar::kCoffee))) << "no coffee on the way out";
        EXPECT_TRUE(KitchenList().empty()) << "its orders leave the kitchen list";
        EXPECT_EQ(lostBefore + 1, TUserData::GetInstance()->mLevelData.mCustomersLostOnDriveThrough);
        const std::vector<TShownText> texts = TakeTexts();
        ASSERT_EQ(1u, texts.size());
        TPSScoreSys& score = *TPSScoreSys::GetInstance();
        // The car's texts were already taken, so the score system now makes the expected penalty
        // alone, and the whole texts are compared, wording included.
        color == 0 ? score.AddVipPenalty(TVec2(660, 140)) : score.AddPenalty(TVec2(660, 140));
        EXPECT_EQ(TakeTexts(), texts) << "colour " << color << ": the penalty at (660, 140), VIP for grey";
        car.IsGongReady();
        Run(5.0f); // updated on after it has gone, as it may be until its owner deletes it
        EXPECT_EQ(5, car.GetState());
        EXPECT_EQ(lostBefore + 1, TUserData::GetInstance()->mLevelData.mCustomersLostOnDriveThrough) << "lost once";
        EXPECT_FALSE(car.GetCarSprite()->IsVisible());
    }
}

TEST_F(PSCar, TheFirstGongComesAfterAFifthOfItsLengthThenAFullLengthApart)
{
    // Kind 1 has a 10 s gong, so the first is due at 10 / 5 = 2 s, between the checks at 1.9 s and
    // 2.1 s. The second is due at 12 s, between 11.9 s and 12.1 s.
    TPSCar& car = MakeCar({kCarDish}, 1);
    DriveIn();
    car.IsGongReady();
    Run(1.9f);
    EXPECT_EQ(0, Played("audio/sfx/game/car_gong"));
    Run(0.2f);
    EXPECT_EQ(1, Played("audio/sfx/game/car_gong"));
    EXPECT_TRUE(car.IsGongReady());
    Run(9.8f);
    EXPECT_EQ(1, Played("audio/sfx/game/car_gong"));
    Run(0.2f);
    EXPECT_EQ(2, Played("audio/sfx/game/car_gong"));
}

TEST_F(PSCar, AGuestWithoutAGongIntervalNeverRings)
{
    TPSCar& car = MakeCar({kCarDish}, 2);
    DriveIn();
    car.IsGongReady();
    // Runs past the 2 s at which a 10 s gong would first sound, as customer03 has no time_gong.
    Run(3.0f);
    EXPECT_EQ(0, Played("audio/sfx/game/car_gong"));
    EXPECT_FALSE(car.IsGongReady());
}

TEST_F(PSCar, EachItemPaysAtItsHandsPlaceAndOnlyTheLastWithTheMood)
{
    // Kind 1 loses a heart only every 10 s, so the wait does not disturb the moods compared here.
    TPSCar& car = MakeCar({kCarDish, kCola, kDonut}, 1);
    DriveIn();
    car.IsGongReady();
    TakeTexts();
    const int mood = car.GetMood();

    EXPECT_TRUE(car.SetItem(Item(kCola)));
    // Taken before PaymentTextsAt runs, which would destroy these texts.
    std::vector<std::pair<int, int>> paid = Points(TakeTexts());
    EXPECT_EQ(PaymentTextsAt(TVec2(640, 180), Cost(1), 0, 0), paid) << "the first hand's place, no tip";

    car.SetPaymentSlot(1);
    EXPECT_TRUE(car.SetItem(Item(kCarDish, 2)));
    paid = Points(TakeTexts());
    EXPECT_EQ(PaymentTextsAt(TVec2(640, 250), Cost(4), 0, 2), paid) << "the second hand's place; quality further right";

    car.SetPaymentSlot(0);
    car.SetItem(Item(0)); // ends the pleased reaction of the quality hearts
    const int moodNow = car.GetMood();
    EXPECT_LE(mood, moodNow);
    EXPECT_TRUE(car.SetItem(Item(kDonut)));
    paid = Points(TakeTexts());
    // The mood is read after the delivery, so points gained by this last item are part of the
    // expected tip.
    EXPECT_EQ(PaymentTextsAt(TVec2(640, 180), Cost(0), car.GetMood(), 0), paid) << "the last item with the mood";
    EXPECT_EQ(3, car.GetState());
    EXPECT_TRUE(KitchenList().empty());
    EXPECT_EQ(1, TUserData::GetInstance()->mLevelData.mCustomersServed);
    EXPECT_EQ(3, Played("audio/sfx/game/ketta_bring"));
    EXPECT_FALSE(car.IsGongReady()) << "a happy exit rings no bell";
}

TEST_F(PSCar, WhilePleasedTheOrderIsHiddenButOrderedItemsAreStillTaken)
{
    TPSCar& car = MakeCar({kCarDish, kCola}, 1);
    DriveIn();
    // Gaining mood starts the pleased state 2 without a delivery, so both orders are still open.
    // The getters report 0 then, while GetOrders keeps the real list.
    car.IncreaseMood(1, false);
    ASSERT_EQ(2, car.GetState());
    EXPECT_EQ(0, car.GetItem().code);
    EXPECT_EQ(0, car.GetItem2().code);
    EXPECT_FALSE(car.SetItem(Item(kDonut))) << "not ordered";
    EXPECT_TRUE(car.SetItem(Item(kCola)));
    EXPECT_EQ((std::vector<int>{kCarDish}), car.GetOrders());
    car.SetItem(Item(0));
    EXPECT_EQ(1, car.GetState()) << "an empty hand ends the reaction";
    EXPECT_EQ(kCarDish, car.GetItem().code);
}

TEST_F(PSCar, CoffeeNeedNotBeOrderedAndNothingIsTakenOnTheWay)
{
    TPSCar& car = MakeCar({kCarDish});
    EXPECT_FALSE(car.SetItem(Item(kCarDish))) << "driving in";
    EXPECT_FALSE(car.SetItem(Item(TPSCar::kCoffee))) << "driving in";
    EXPECT_EQ(0, car.GetState());
    DriveIn();
    // Three seconds cost this kind about three hearts, which leaves room below 10 for the two
    // coffee points to show in full.
    Run(3.0f);
    const int mood = car.GetMood();
    EXPECT_TRUE(car.SetItem(Item(TPSCar::kCoffee)));
    EXPECT_EQ(mood + 2, car.GetMood());
    EXPECT_EQ(2, car.GetState());
    EXPECT_EQ(1, Played("audio/sfx/game/ketta_bring_coffee"));
    EXPECT_EQ(0, Played("audio/sfx/game/person_happy")) << "coffee has its own sound";
    EXPECT_EQ((std::vector<int>{kCarDish}), car.GetOrders());
}

TEST_F(PSCar, TheFastServiceTimeAddsItsPointsAndTheMoodStopsAtTen)
{
    TPSCar& car = MakeCar({kCarDish, kCola}, 1);
    DriveIn();
    EXPECT_TRUE(car.SetItem(Item(kCola)));
    EXPECT_EQ(10, car.GetMood());
    EXPECT_EQ(0, car.GetMoodGained()) << "only the part up to 10 counts";
    // No frame runs between the deliveries, so both fall within the 3 s of fast service. The first
    // point is lost at the limit of 10. After this loss the mood is 7, and the second point brings
    // it to 8.
    car.DecreaseMood(3);
    car.SetItem(Item(0));
    EXPECT_TRUE(car.SetItem(Item(kCarDish)));
    EXPECT_EQ(8, car.GetMood()) << "one fast-service point";
    EXPECT_EQ(1, car.GetMoodGained());
}

TEST_F(PSCar, TheNoMoodLossFlagStopsTheLossButNotTheWait)
{
    TPSCar& car = MakeCar({kCarDish});
    DriveIn();
    car.SetDenyDecreaseMood(true);
    Run(3.5f);
    EXPECT_EQ(10, car.GetMood());
    car.SetDenyDecreaseMood(false);
    // At 3.5 s the current one-second interval is half used, so the fourth ends at 4.0 s and costs
    // one heart by 4.1 s. Had the interval stood still under the flag, 0.6 s would not be enough.
    Run(0.6f);
    EXPECT_EQ(9, car.GetMood()) << "the interval kept running and resetting";
}

TEST_F(PSCar, AnAngryLossPlaysTheVeryAngryExitOnceThenTheWaitingFigureReturns)
{
    TPSCar& car = MakeCar({kCarDish}, 1);
    DriveIn();
    // Leaves a mood of 4. The 5 s that follow are shorter than this kind's 10 s per heart, so no
    // further loss can change the figure.
    car.DecreaseMood(6);
    ASSERT_EQ(1, car.GetAngerLevel());
    EXPECT_EQ(car.GetBodyName(4, 2) + ".xml", BodyShown(car)) << "the gesture";
    Run(5.0f);
    EXPECT_EQ(car.GetBodyName(1, 1) + ".xml", BodyShown(car)) << "waiting again";
}

TEST_F(PSCar, KindsPickTheirElementFolderAndOffset)
{
    struct Case
    {
        int kind;
        const char* folder;
        bool offset;
    };
    // Kinds 0, 8 and 9 cover the step from folder 09 to 10, where the number loses its leading
    // zero and the guest offset disappears.
    for (const Case& test :
         {Case{0, "customers/01/", true}, Case{8, "customers/09/", true}, Case{9, "customers/10/", false}})
    {
        TPSCar& car = MakeCar({kCarDish}, test.kind);
        EXPECT_EQ(std::string(test.folder) + "sit_happy", car.GetBodyName(0, 0).get_utf8());
        EXPECT_EQ(std::string(test.folder) + "sit_very_angry_mask", car.GetMaskName(1, 2).get_utf8());
        EXPECT_EQ(std::string(test.folder) + "sit_glad", car.GetBodyName(3, 1).get_utf8());
        // The wait is kept per heart, so 11 / 11 gives 1.0. Kind 8 finds no element in the file
        // and stays at 0.
        EXPECT_EQ(test.offset, car.GetGuestOffset() != TVec2(0, 0)) << test.kind;
        // The file has customer01 and customer10 (an 11 s wait, kept per heart), no customer09.
        EXPECT_FLOAT_EQ(test.kind == 8 ? 0.0f : 1.0f, car.GetSitWait().maximum) << test.kind;
    }
}

TEST_F(PSCar, FiveOrdersKeepTheThreeTheBubbleCanShow)
{
    // The capture has to exist before the orders are added, because AddOrder reports each one it
    // drops at once. The car is neither initialised nor updated here.
    VT51::Testing::TDebugCapture debug;
    mCar = std::make_unique<TPSCar>();
    for (int code : {kCarDish, kCola, kDonut, 6, 2001100, 0})
        mCar->AddOrder(code);
    EXPECT_EQ((std::vector<int>{kCarDish, kCola, kDonut}), mCar->GetOrders());
    EXPECT_TRUE(debug.Contains("order 6 dropped"));
    EXPECT_TRUE(debug.Contains("order 2001100 dropped"));
    EXPECT_TRUE(debug.Contains("without an item code"));
}

TEST_F(PSCar, AMoodLostWhilePausedSendsItOffOnTheFirstFrameAfter)
{
    TPSCar& car = MakeCar({kCarDish});
    DriveIn();
    GameTimer().SetPause(true);
    car.DecreaseMood(10);
    EXPECT_EQ(0, car.GetMood());
    EXPECT_EQ(1, car.GetState()) << "state changes are lost while paused";
    // Updating during the pause must not start the exit either, although the mood is already 0.
    Run(0.5f);
    EXPECT_EQ(1, car.GetState());
    GameTimer().SetPause(false);
    // A single frame is enough, so the car acts on the mood it finds and does not need another
    // loss.
    Run(kFrameMs / 1000.0f);
    EXPECT_EQ(4, car.GetState());
}

TEST_F(PSCar, TheMaskTakesTheGuestsColour)
{
    TPSCar& car = MakeCar({kCarDish}, 0, 5);
    const VT51::TColor tint = car.GetMask()->mDrawSpec.mTint;
    EXPECT_FLOAT_EQ(0.8f, tint.r);
    EXPECT_FLOAT_EQ(0.04f, tint.g);
    EXPECT_FLOAT_EQ(0.9f, tint.b);
    // The guest is counted when the car is set up, as no frame has run yet.
    EXPECT_EQ(1, TUserData::GetInstance()->mLevelData.mCustomersTotal);
}

} // namespace
