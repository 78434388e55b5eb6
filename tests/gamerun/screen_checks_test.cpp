// The paced runs' screen checks count what a player would meet: a needed picture covered beyond
// its share (once a spell), an act refused without a sign a player can read (shown long enough,
// with contrast against what lies behind), a visit that does nothing and says nothing, a dish drawn
// as its bubble refused, and a refusal that does not say what the dish lacks. The game's state
// comes from a scripted oracle; the pictures are drawn on the restaurant ground.
#include <gtest/gtest.h>

#include <map>

#include "ox/textsprite.h"
#include "screen_checks.h"
#include "support/restaurant_fixture.h"
#include "toolkit/fxsupport.h"
#include "toolkit/refusalsign.h"
#include "toolkit/resourcemanager.h"
#include "toolkit/spriteholder.h"

using namespace VT51;
using VT51::Testing::TDrawnScene;
using VT51::Testing::TScreenChecks;
using VT51::Testing::TScreenOracle;

namespace restaurant_test {
namespace {

constexpr const char* kCheckedFloor = "restaurants/log_ride/interior/floor01";
constexpr const char* kCheckedItem = "restaurants/log_ride/items/cutlet";
constexpr const char* kOtherItem = "restaurants/log_ride/items/potato";
// A sign ringed light and dark: it reads on any ground, though its mean may match the ground's.
constexpr const char* kRingedSign = "restaurants/refusal_cross";
constexpr const char* kMidGround = "restaurants/log_ride/interior/wall02"; // as light as the sign, on the mean
const TPoint kPlace(300, 300);
constexpr float kStep = 0.1f;

// The game's state as each test scripts it.
class TScriptedOracle : public TScreenOracle
{
public:
    void Needs(std::vector<TNeed>& needs) override { needs = needed; }
    std::vector<const void*> Visits() override { return visits; }
    std::string StateOf(const void* object) override { return states[object]; }
    std::string NameOf(const void*) override { return "object"; }
    bool RefusalAt(const TPoint& at) override { return refused && at.x == kPlace.x && at.y == kPlace.y; }
    std::vector<TSpritePtr> RefusalPictures() override { return sign; }
    int PartiesWaiting() override { return 0; }
    std::vector<const void*> GuestsSeated() override { return seated; }
    const void* Under(const TPoint&, bool& elsewhere) override
    {
        elsewhere = false;
        return under;
    }
    bool Serving(const void*, TServing& serving) override
    {
        serving = served;
        return serves;
    }
    const void* HeroineAt() override { return heroineAt; }
    bool HeroineWalks() override { return walks; }
    std::vector<TSpritePtr> HeroinePictures() override { return heroine; }

    std::vector<TNeed> needed;
    std::vector<const void*> visits;
    std::map<const void*, std::string> states;
    const void* under = nullptr;
    std::vector<const void*> seated;
    const void* heroineAt = nullptr;
    std::vector<TSpritePtr> heroine;
    bool walks = false;
    bool refused = false;
    bool serves = false;
    TServing served;
    std::vector<TSpritePtr> sign;
};

class ScreenChecks : public RestaurantTest
{
protected:
    void SetUp() override
    {
        RestaurantTest::SetUp();
        Fresh();
    }

    // New checks on an empty overlay, for the next case.
    void Fresh()
    {
        TSpriteHolder::GetInstance()->RemoveChildren();
        auto oracle = std::make_unique<TScriptedOracle>();
        mOracle = oracle.get();
        mChecks = std::make_unique<TScreenChecks>(std::move(oracle));
        mNow = 0.0f;
    }

    TSpritePtr Add(const char* picture, const TPoint& at, float scale = 1.0f)
    {
        TSpritePtr sprite = TSprite::Create(0, TResourceManager::GetInstance()->GetTexture(picture, true));
        sprite->mDrawSpec = TDrawSpec(TVec2(), 1.0f, scale);
        fx::SetTranslation(*sprite, TVec2(float(at.x), float(at.y)));
        TSpriteHolder::GetInstance()->AddChild(sprite);
        return sprite;
    }

    // Frames of kStep seconds, each told to the checks.
    void Frames(int count)
    {
        for (int i = 0; i < count; ++i)
        {
            mScene.Record([this] { Draw(); });
            mNow += kStep;
            mChecks->Frame(mScene, mNow);
        }
    }

    // A tap at the point on the object, in the state, queued.
    void Queued(const TPoint& at, const char* state = "before")
    {
        mOracle->under = &mObject;
        mOracle->states[&mObject] = state;
        mChecks->BeforeAct(mScene, at);
        mOracle->visits = {&mObject};
        mChecks->AfterAct(false, at, at, "a tap", mNow);
    }

    // A tap at the place on the object, queued, then made: with the refusal sign or not, and the
    // object changed or not.
    void VisitMade(bool refused, bool changed)
    {
        Queued(kPlace);
        Frames(1);
        mOracle->visits.clear();
        mOracle->refused = refused;
        if (changed)
            mOracle->states[&mObject] = "after";
        Frames(1);
        mOracle->refused = false;
    }

    // A sign of words at the place, in the colour, shown for that long; then the checks look on
    // until they have judged it.
    void ShowWords(const char* words, const TColor& colour, float seconds)
    {
        const TTextSpritePtr sign = TTextSprite::Create(200, 30, kHAlignCenter | kVAlignCenter, "", 22, colour, 0);
        sign->SetText(words);
        fx::SetTranslation(*sign, TVec2(float(kPlace.x), float(kPlace.y)));
        TSpriteHolder::GetInstance()->AddChild(sign);
        Show(sign, seconds);
    }
    void ShowPicture(const char* picture, float seconds) { Show(Add(picture, kPlace), seconds); }
    void Show(const TSpritePtr& sign, float seconds)
    {
        Frames(int(seconds / kStep + 0.5f));
        sign->SetVisible(false);
        Frames(40);
    }

    int mObject = 0; // the tapped object, for its address
    TScriptedOracle* mOracle = nullptr;
    std::unique_ptr<TScreenChecks> mChecks;
    TDrawnScene mScene;
    float mNow = 0.0f;
};

TEST_F(ScreenChecks, ANeededPictureCoveredBeyondItsShareCountsOnceASpell)
{
    const TSpritePtr needed = Add(kCheckedFloor, kPlace, 0.1f);
    const TSpritePtr over = Add(kCheckedFloor, TPoint(kPlace.x + 60, kPlace.y), 0.1f);
    mOracle->needed = {{&mObject, "the floor", {needed}}};
    const auto look = [this] {
        Frames(1);
        mChecks->Look(mScene, mNow);
    };
    look(); // about 40% under the later picture
    look();
    EXPECT_EQ(1, mChecks->CoveredNeeded());
    fx::SetTranslation(*over, TVec2(float(kPlace.x + 85), float(kPlace.y))); // about 15%: within its share
    look();
    EXPECT_EQ(1, mChecks->CoveredNeeded());
    fx::SetTranslation(*over, TVec2(float(kPlace.x + 20), float(kPlace.y)));
    look();
    EXPECT_EQ(2, mChecks->CoveredNeeded());
    mOracle->needed.clear(); // no longer needed: nothing counts
    look();
    EXPECT_EQ(2, mChecks->CoveredNeeded());
    EXPECT_EQ(0, mChecks->SilentRefusals());
}

TEST_F(ScreenChecks, TheHeroineHidesWhatSheWorksAtOrWalksByAndCountsStandingOverAnythingElse)
{
    const TSpritePtr needed = Add(kCheckedFloor, kPlace, 0.1f);
    mOracle->heroine = {Add(kCheckedFloor, TPoint(kPlace.x + 20, kPlace.y), 0.1f)};
    mOracle->needed = {{&mObject, "the floor", {needed}}};
    const auto look = [this] {
        Frames(1);
        mChecks->Look(mScene, mNow);
    };
    mOracle->heroineAt = &mObject; // she stands at it, as the player sent her
    look();
    EXPECT_EQ(0, mChecks->CoveredNeeded());
    int elsewhere = 0;
    mOracle->heroineAt = &elsewhere; // she stands at something else, over it
    look();
    EXPECT_EQ(1, mChecks->CoveredNeeded());
    const TSpritePtr heroine = mOracle->heroine.front();
    fx::SetTranslation(*heroine, TVec2(600.0f, 600.0f));
    look();
    fx::SetTranslation(*heroine, TVec2(float(kPlace.x + 20), float(kPlace.y)));
    VisitMade(false, true); // the player sent her to what is drawn there
    look();
    EXPECT_EQ(1, mChecks->CoveredNeeded());
    fx::SetTranslation(*heroine, TVec2(600.0f, 600.0f));
    look();
    fx::SetTranslation(*heroine, TVec2(float(kPlace.x + 20), float(kPlace.y)));
    mOracle->walks = true; // she walks by, sent elsewhere
    mOracle->heroineAt = &elsewhere;
    mChecks->BeforeAct(mScene, TPoint(600, 600));
    look();
    EXPECT_EQ(1, mChecks->CoveredNeeded());
}

TEST_F(ScreenChecks, AnActTheGameDoesNotCarryOutMustShowASignThatCanBeRead)
{
    struct TCase
    {
        const char* what;
        bool refused;
        bool changed;
        const char* words; // the sign's, or none (kRingedSign: that picture)
        TColor colour;
        float seconds;
        int silent;
    } const cases[] = {
        {"carried out", false, true, nullptr, {}, 0.0f, 0},
        {"did nothing, said nothing", false, false, nullptr, {}, 0.0f, 1},
        {"refused with no sign drawn", true, false, nullptr, {}, 0.0f, 1},
        {"refused, read", true, false, "Not now!", TColor(1, 1, 1, 1), 2.0f, 0},
        {"refused, gone too soon", true, false, "Not now!", TColor(1, 1, 1, 1), 0.7f, 1},
        {"refused, too dark on the dark", true, false, "Not now!", TColor(0.16f, 0.12f, 0.24f, 1), 2.0f, 1},
        {"refused, the ringed cross on a mid ground", true, false, kRingedSign, {}, 2.0f, 0},
    };
    for (const TCase& c : cases)
    {
        SCOPED_TRACE(c.what);
        Fresh();
        if (c.words == kRingedSign)
            Add(kMidGround, TPoint(0, kPlace.y - 60));
        VisitMade(c.refused, c.changed);
        if (c.words == kRingedSign)
            ShowPicture(c.words, c.seconds);
        else if (c.words)
            ShowWords(c.words, c.colour, c.seconds);
        Frames(40);
        EXPECT_EQ(c.silent, mChecks->SilentRefusals());
        EXPECT_EQ(0, mChecks->MatchingRefused());
    }
    Fresh();
    // A tap that nothing takes and that shows nothing.
    mChecks->BeforeAct(mScene, kPlace);
    mChecks->AfterAct(false, kPlace, kPlace, "a tap", mNow);
    EXPECT_EQ(1, mChecks->SilentRefusals());
}

// The player taps a guest's seat twice; the second tap comes as the heroine gets there the first
// time, so the visits she has left name the seat once, as before the tap: the first visit was made
// (it served), the second is the one she goes on, refused with its sign where it was tapped. The
// check linked the second's refusal to the first tap's place and counted the first silent.
TEST_F(ScreenChecks, ASecondTapOnTheSameObjectAsSheGetsThereIsAVisitOfItsOwn)
{
    Queued(TPoint(kPlace.x - 14, kPlace.y + 20), "waiting");
    Frames(3);
    mChecks->BeforeAct(mScene, kPlace);
    mOracle->states[&mObject] = "served"; // the first visit made in the step of the second tap
    mChecks->AfterAct(false, kPlace, kPlace, "the second tap", mNow);
    Frames(3);
    mOracle->visits.clear(); // the second made: refused, with its sign
    mOracle->refused = true;
    Frames(1);
    mOracle->refused = false;
    ShowPicture(kRingedSign, 2.0f);
    EXPECT_EQ(0, mChecks->SilentRefusals());
}

// A refusal's sign put up where the last one still shows (the player tapped the car again 2.5 s
// after it refused her) is a new sign to the player: it is read, though a sign of the same picture
// was drawn near the place before.
TEST_F(ScreenChecks, ASignPutUpAgainWhereTheLastStillShowsIsRead)
{
    const TSpritePtr earlier = Add(kRingedSign, TPoint(kPlace.x + 12, kPlace.y));
    const TSpritePtr again = Add(kRingedSign, kPlace);
    again->SetVisible(false);
    mOracle->sign = {again};
    Frames(2);
    Queued(kPlace);
    Frames(1);
    mOracle->visits.clear(); // made, refused: the sign goes up again
    mOracle->refused = true;
    again->SetVisible(true);
    Frames(1);
    mOracle->refused = false;
    Frames(3);
    earlier->SetVisible(false); // the earlier one fades out
    Show(again, 2.0f);
    EXPECT_EQ(0, mChecks->SilentRefusals());
}

// A drag that seats a party while another guest leaves her seat (and the next party steps into the
// line) changes neither count, but seats a guest: carried out, not silent. One that seats nobody
// and shows nothing is silent.
TEST_F(ScreenChecks, ADragThatSeatsAGuestIsCarriedOutWhateverElseLeavesTheSeats)
{
    const int leaving = 0, seatedNow = 0;
    struct TCase
    {
        const char* what;
        std::vector<const void*> before, after;
        int silent;
    } const cases[] = {
        {"seated while another left", {&leaving}, {&seatedNow}, 0},
        {"seated at a free table", {&leaving}, {&leaving, &seatedNow}, 0},
        {"seated nobody", {&leaving}, {&leaving}, 1},
    };
    for (const TCase& c : cases)
    {
        SCOPED_TRACE(c.what);
        Fresh();
        mOracle->seated = c.before;
        mChecks->BeforeAct(mScene, kPlace);
        mOracle->seated = c.after;
        mChecks->AfterAct(true, TPoint(80, 600), kPlace, "seat a party", mNow);
        EXPECT_EQ(c.silent, mChecks->SilentRefusals());
    }
}

// A drag pressed on an object that takes taps (a seated guest the player took for a waiting one)
// sends the heroine there as a tap does: her visit is followed, not counted as a party seated
// nowhere (level 7: the press at 160,278 reached the first table's seat, and she served it).
TEST_F(ScreenChecks, ADragPressedOnAnObjectIsFollowedAsATapOnIt)
{
    mOracle->under = &mObject;
    mOracle->states[&mObject] = "before";
    mChecks->BeforeAct(mScene, kPlace);
    mOracle->visits = {&mObject};
    mChecks->AfterAct(true, kPlace, TPoint(kPlace.x + 40, kPlace.y), "seat a party", mNow);
    EXPECT_EQ(0, mChecks->SilentRefusals());
    Frames(1);
    mOracle->visits.clear();
    mOracle->states[&mObject] = "after";
    Frames(20);
    EXPECT_EQ(0, mChecks->SilentRefusals());
}

TEST_F(ScreenChecks, ADishDrawnAsItsBubbleIsTakenAndARefusedOneSaysWhatItLacks)
{
    struct TCase
    {
        const char* what;
        const char* held;
        const char* words;
        int matching;
    } const cases[] = {
        {"drawn as the bubble, refused", kCheckedItem, "Not now!", 1},
        {"another dish, the lacking cutlet named", kOtherItem, "A cutlet is missing!", 0},
        {"another dish, nothing said of what it lacks", kOtherItem, "Not finished yet!", 1},
    };
    for (const TCase& c : cases)
    {
        SCOPED_TRACE(c.what);
        Fresh();
        mOracle->serves = true;
        mOracle->served.dishes = {{Add(c.held, TPoint(600, 500))}};
        mOracle->served.orders = {{Add(kCheckedItem, TPoint(600, 200))}};
        if (std::string(c.held) != kCheckedItem)
            mOracle->served.lacking = {"cutlet"};
        VisitMade(true, false);
        ShowWords(c.words, TColor(1, 1, 1, 1), 2.0f);
        EXPECT_EQ(c.matching, mChecks->MatchingRefused());
        EXPECT_EQ(0, mChecks->SilentRefusals());
    }
}

} // namespace
} // namespace restaurant_test
