/*
 * Drives a level from the console route to the won panel and a clean close. Opening comes first,
 * since the seating, tapping and winning steps all act on the run it has started. Failures carry
 * the captured debug text, and the closing check searches that same text for errors.
 */
#include "world_level.h"

#include <fstream>
#include <string>

#include "ox/platform.h"
#include "progress/userdata.h"
#include "restaurant/play/ketta.h"
#include "shell/scriptcall.h"
#include "screen_queries.h"

namespace VT51::Testing {

const TLRObject* Named(const TLRLevel& level, const char* name)
{
    for (const TLRObject* object : level.GetObjects())
        if (object->GetName() == name)
            return object;
    return nullptr;
}

bool Holds(const TLRKetta& heroine, eProduct product)
{
    return heroine.GetHand(TLRKetta::kRight).FindProduct(product) ||
           heroine.GetHand(TLRKetta::kLeft).FindProduct(product);
}

bool Idle(const TLRKetta& heroine)
{
    // Both are needed: with no target at the moment, she may still have queued work.
    return !heroine.GetTarget() && heroine.GetQueue().empty();
}

void TWorldLevelTest::ExpectNoErrorsAndNo(const char* warning)
{
    EXPECT_FALSE(mDebug.Contains("Lua Error")) << mDebug.Text();
    EXPECT_FALSE(mDebug.Contains(warning)) << mDebug.Text();
}

void TWorldLevelRun::TearDown()
{
    // The setting is made through a static call and not kept in the fixture, so it is put back
    // here for the tests that follow.
    TPlatform::SetConfig("cheatmode", "0");
}

// ADD_FAILURE records a failure but does not stop the test, so the caller has to check the result
// before going on.
bool TWorldLevelRun::OpenFromTheConsole(unsigned level, bool cheatMode)
{
    TPlatform::LoadConfigFile("::assets/settings.xml");
    if (!mRun.Launched())
    {
        ADD_FAILURE() << "no OpenGL ES 1.1 context on this machine";
        return false;
    }
    if (!mRun.StartAtTheMenu())
    {
        ADD_FAILURE() << "the menu did not come\n" << mDebug.Text();
        return false;
    }
    // The platform checks cheat mode afresh when it starts a level.
    if (cheatMode)
        TPlatform::SetConfig("cheatmode", "1");
    mRun.OpenLoadPart(level, 2);
    if (!mRun.StartFromThePanel())
    {
        ADD_FAILURE() << "the level did not start from its panel\n" << mDebug.Text();
        return false;
    }
    return true;
}

void TWorldLevelRun::SeatTheNextParty(int seat)
{
    const std::string path = mResources.Root() + "/seat" + std::to_string(seat) + ".feed";
    // The temporary stream closes at the end of this statement, so the feed is complete on disk
    // before it is played. For seat 2 the last lines read "move @seat2 after 2" and "release
    // @seat2 after 2".
    std::ofstream(path) << "press @line1 limit 1500 when there @line1\n"
                           "move 150,400 after 2\n"
                           "move @seat"
                        << seat << " after 2\nrelease @seat" << seat << " after 2\n";
    ASSERT_EQ("", mRun.PlayFeed(path)) << mDebug.Text();
}

void TWorldLevelRun::TapOn(const TLRObject& object)
{
    const TPoint at = object.GetTouchCentre();
    mRun.App().Click(at.x, at.y);
}

void TWorldLevelRun::ExpectTheWonPanelToSaveTheScore(unsigned level, const char* picture)
{
    RunScriptCommand("CheatKey('W')");
    ASSERT_TRUE(mRun.FramesUntil([] { return ShownPanel("lr_panelwin") != nullptr; }, 600)) << mDebug.Text();
    mRun.App().SaveFrame(picture);
    const TUserData* progress = TUserData::GetInstance();
    EXPECT_GE(progress->GetLevelScore(), progress->GetLevelGoal());
    EXPECT_EQ(progress->GetLevelScore(), progress->Mode().mLevels[level].mLevelScore);
    // The key is the level number followed by "0_levelscore", so level 41 is read from
    // "410_levelscore".
    EXPECT_EQ(int(progress->GetLevelScore()), Saved(std::to_string(level) + "0_levelscore")) << "saved";
}

void TWorldLevelRun::ExpectACleanClose(const char* warning)
{
    // Closing comes first so that lines written during shutdown are searched as well.
    EXPECT_EQ(0, mRun.Close()) << mDebug.Text();
    ExpectNoErrorsAndNo(warning);
}

} // namespace VT51::Testing
