/*
 * Builds the heroine on a drawn walk grid and drives her frame by frame for the tests. SetUp
 * starts a cooking manager from the small recipe list, but she exists only after MakeKetta, so
 * Step, Hold and StepUntilIdle need that call first. The parsed documents stay in members because
 * the manager and the user data are given elements inside them.
 */
#include "play/ketta_fixture.h"

#include "progress/userdata.h"
#include "toolkit/curveeffects.h"
#include "toolkit/flights.h"
#include "toolkit/flytext.h"
#include "toolkit/storage.h"

using namespace VT51;

namespace play_test {

// Only the last recipe has two stages, so white bread with ham is the one combination listed here.
const char* const kTestRecipes = R"(<recipes>
  <recipe><stage product="meat_raw"/></recipe>
  <recipe><stage product="meat"/></recipe>
  <recipe><stage product="potato_raw"/></recipe>
  <recipe><stage product="potato"/></recipe>
  <recipe><stage product="cutlet_raw"/></recipe>
  <recipe><stage product="dessert"/></recipe>
  <recipe><stage product="cola"/></recipe>
  <recipe><stage product="white_bread"/><stage product="ham"/></recipe>
</recipes>)";

std::string PathXml(const std::vector<std::string>& rows, const TPoint& origin)
{
    return restaurant_test::WalkGridXml(rows, origin.x, origin.y);
}

void KettaTest::SetUp()
{
    RestaurantTest::SetUp();
    mRecipes = std::make_unique<kitchen_test::TParsedXml>(kTestRecipes);
    mCooking = std::make_unique<TLRCookingManager>();
    mCooking->Init(mRecipes->Root());
}

// She goes before the cooking manager she listens to. The effects sit in shared storages that
// outlive a test, so they are emptied here; a leftover would upset a test that counts them.
void KettaTest::TearDown()
{
    mKetta.reset();
    mCooking.reset();
    TStorage<TVLFlyText>::DestroyAll();
    TStorage<TFxFlyPlate>::DestroyAll();
    TStorage<TVLFXHippieHeart>::DestroyAll(); // the guests' mood effects
    TStorage<TVLFXNoise>::DestroyAll();
    RestaurantTest::TearDown();
}

void KettaTest::MakeKetta(const std::vector<std::string>& rows, const TPoint& origin)
{
    mPath = std::make_unique<kitchen_test::TParsedXml>(PathXml(rows, origin));
    TUserData::GetInstance()->mPathElement = mPath->Root();
    mKetta = std::make_unique<TLRKetta>();
}

// The given objects update before her, so she acts on their state of the same frame.
void KettaTest::Step(uint32_t ms, const std::vector<TLRObject*>& objects)
{
    Frame(ms, [&](float dt) {
        for (TLRObject* object : objects)
            object->Update(dt);
        mKetta->Update(dt);
    });
}

void KettaTest::Hold(const TLRDish& right, const TLRDish& left)
{
    mKetta->Hand(TLRKetta::kRight) = right;
    mKetta->Hand(TLRKetta::kLeft) = left;
}

// Running into maxFrames raises no failure; callers have to check the outcome themselves.
int KettaTest::StepUntilIdle(uint32_t ms, int maxFrames)
{
    int frames = 0;
    while (frames < maxFrames && (!mKetta->GetPath().empty() || mKetta->GetTarget() || !mKetta->GetQueue().empty()))
    {
        Step(ms);
        ++frames;
    }
    return frames;
}

} // namespace play_test
