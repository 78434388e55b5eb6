// The pirate-ship game window with the level's tutorial: which levels and modes start one, and
// the first level's hint holding the end of the shift while it is on screen. The tutorial file
// and classes are the tutorial tests' fixtures (level 1 runs "general").
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "pirateship/play/level.h"
#include "pirateship/play/paneltutorial.h"
#include "pirateship/play/tutorialcollection.h"
#include "progress/userdata.h"
#include "ps_play/gameloop_fixture.h"
#include "ps_play/tutorial_fixture.h"
#include "toolkit/resourcemanager.h"

using namespace VT51;

namespace ps_test {
namespace {

// The game window's layout with the tutorial panel and its hint box.
constexpr const char* kLayout = R"(PS_GameLoop{ name = "ps_gameloop", x = 0, y = 0, w = 1024, h = 768,
  PS_PanelTutorial{ name = "ps_paneltutorial", x = 0, y = 0, w = 1024, h = 768,
    Bitmap{ name = "ps_hint", x = 100, y = 100, image = "ui/surfaces/hint_box.png",
      Text{ name = "ps_tutorialtext", x = 16, y = 12, w = 328, h = 90, label = "#" },
    },
  },
})";

class PSGameLoopTutorial : public PSGameLoopTest
{
protected:
    void SetUp() override
    {
        PSGameLoopTest::SetUp();
        // The fixture file served in place of the game's tutorial file, read anew when cached.
        std::ifstream file(kFixtureFile, std::ios::binary);
        std::ostringstream text;
        text << file.rdbuf();
        mFiles.Add(TPSTutorialCollection::kTutorialFile, text.str());
        TResourceManager* resources = TResourceManager::GetInstance();
        if (TiXmlDocument* cached = resources->GetXml(TPSTutorialCollection::kTutorialFile))
        {
            cached->Clear();
            cached->LoadFile(str(TPSTutorialCollection::kTutorialFile), TIXML_ENCODING_UTF8);
        }
        else
            resources->LoadXml(TPSTutorialCollection::kTutorialFile);
        ASSERT_NE(nullptr, TPSTutorialCollection::TutorialsElement());
    }

    // The window of the layout, its tutorial panel making the fixture's tutorial classes.
    TPSGameLoop* OpenWindow()
    {
        auto* window = Make<TPSGameLoop>(kLayout, "ps_gameloop");
        mPanel = window ? window->GetChildWindow("ps_paneltutorial", -1)->GetCast<TPSPanelTutorial>() : nullptr;
        if (mPanel)
            mPanel->SetTutorialClasses(FixtureTutorialClasses());
        return window;
    }
    // Frames of 50 ms of the window's and the panel's frame steps.
    void Play(TPSGameLoop* window, int frames)
    {
        for (int i = 0; i < frames; ++i)
            Frame(50, [&](float) {
                window->OnTaskAnimate();
                mPanel->OnTaskAnimate();
            });
    }

    TPSPanelTutorial* mPanel = nullptr;
};

TEST_F(PSGameLoopTutorial, AStoryLevelStartsItsTutorialAndAnExpertLevelNone)
{
    struct Case
    {
        int mode;
        int tutorialState;
        bool shown;
    };
    for (const Case& c : {Case{0, 0, true}, Case{1, -1, false}})
    {
        SelectLevel(1, c.mode);
        TPSGameLoop* window = OpenWindow();
        ASSERT_NE(nullptr, mPanel);
        Play(window, 12);
        Run("SetGamePause(false)");
        Play(window, 2);
        EXPECT_EQ(c.tutorialState, Progress().Mode().mTutorialState) << "mode " << c.mode;
        EXPECT_EQ(c.shown, mPanel->IsShown()) << "mode " << c.mode;
        CloseTop();
    }
}

// A level whose tutorial cannot start (no class answers to its name) runs untutored: its records
// say it had no tutorial, as a level without a name.
TEST_F(PSGameLoopTutorial, ALevelWhoseTutorialNoClassRunsIsUntutored)
{
    TiXmlDocument* file = TResourceManager::GetInstance()->GetXml(TPSTutorialCollection::kTutorialFile);
    TiXmlElement* tutorials = file ? file->RootElement()->FirstChildElement("tutorials") : nullptr;
    TiXmlElement* levels = tutorials ? tutorials->FirstChildElement("levels") : nullptr;
    ASSERT_NE(nullptr, levels);
    levels->SetAttribute("level1", "sea_shanty");
    SelectLevel(1, 0);
    TPSGameLoop* window = OpenWindow();
    ASSERT_NE(nullptr, mPanel);
    Play(window, 12);
    Run("SetGamePause(false)");
    Play(window, 2);
    EXPECT_EQ(-1, Progress().Mode().mTutorialState);
    EXPECT_FALSE(mPanel->IsShown());
    EXPECT_EQ(nullptr, mPanel->GetCurrentTutorial());
}

TEST_F(PSGameLoopTutorial, TheFirstLevelsHintHoldsTheEndOfTheShiftWhileItIsOnScreen)
{
    TPSGameLoop* window = OpenWindow();
    ASSERT_NE(nullptr, mPanel);
    Play(window, 12);
    Run("SetGamePause(false)");
    Play(window, 2);
    ASSERT_TRUE(mPanel->IsShown());
    Progress().mLevelData.mLevelScore = Progress().GetLevelGoal();
    window->GetLevel()->SetForceFinish(true);
    Play(window, 4);
    EXPECT_FALSE(Recorded(kWinPanel)) << "the hint is on screen";
    mPanel->Hide();
    Play(window, 1);
    EXPECT_TRUE(Recorded(kWinPanel));
}

TEST_F(PSGameLoopTutorial, ARecordedRestartSkipsTheTutorialAndPutsItsPanelAway)
{
    TPSGameLoop* window = OpenWindow();
    ASSERT_NE(nullptr, mPanel);
    Play(window, 12);
    Run("SetGamePause(false)");
    Play(window, 2);
    ASSERT_TRUE(mPanel->IsShown());
    Run("PS_ResetLevel(true)");
    EXPECT_TRUE(window->IsHiding());
    EXPECT_FALSE(mPanel->IsShown());
    EXPECT_EQ(1, Progress().Mode().mTutorialState) << "skipped";
    TRect rect;
    mPanel->GetWindowRect(&rect);
    EXPECT_EQ(TPSPanelTutorial::kHiddenAt, rect.left);
}

} // namespace
} // namespace ps_test
