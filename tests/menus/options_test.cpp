// The options window: the stored volumes shown and applied on opening, the sliders moving the
// sound groups, the saved thousandths, the sound metric, the release click, the switches.
#include <string>
#include <vector>

#include "ox/button.h"
#include "ox/message.h"
#include "ox/prefsdb.h"
#include "ox/slider.h"
#include "ox/soundmanager.h"
#include "drawing_screen_fixture.h"

using namespace VT51;

namespace menus_test {
namespace {

// The tests lay out an options window from script text, move its sliders as a drag would, and
// compare three results: the sound groups' volumes, the levels stored in the profile as whole
// thousandths, and the "MusicOff=" lines handed back by TakeWrites(). A slider move reaches its
// sound group at once, while the stored level changes only through SaveVolumes(). TakeWrites()
// also empties what it returns, so a test calls it just before the step whose lines it wants to
// see alone.
constexpr int kEffects = 0;
constexpr int kMusic = 1;

// The controls sit inside a panel, so they are grandchildren of the options window. Their names
// are what both the message table and the lookups below rely on.
const char* const kFullLayout = R"(MakeDialog{
  OptionsWindow{ name = "options", x = 0, y = 0, w = 1024, h = 768,
    Window{ name = "panel", x = 200, y = 100, w = 600, h = 500,
      Slider{ name = "sfxlevelslider", x = 200, y = 100, w = 300, h = 40 },
      Slider{ name = "musiclevelslider", x = 200, y = 180, w = 300, h = 40 },
      Button{ name = "mutebox", x = 40, y = 260, w = 52, h = 52, type = kToggle },
      Button{ name = "fullscreen", x = 40, y = 330, w = 52, h = 52, type = kToggle },
    },
  },
})";

class OptionsTest : public DrawingScreenTest
{
protected:
    TOptions* MakeOptions(const char* layout = kFullLayout) { return Make<TOptions>(layout, "options"); }
    // Gives null when the child is absent or is no slider. Drag() and Release() use the result
    // unchecked, so they need a layout that holds the named slider.
    TSlider* Slider(const char* name)
    {
        TWindow* child = Child(name);
        return child ? child->GetCast<TSlider>() : nullptr;
    }
    TButton* Button(const char* name)
    {
        TWindow* child = Child(name);
        return child ? child->GetCast<TButton>() : nullptr;
    }
    // Moves a slider as a drag does: its value, then the message to its parent.
    void Drag(const char* name, float value) { Slider(name)->SetValue(value, false); }
    // Sends only the mouse-up message and leaves the value alone, so the effect of letting go is
    // seen apart from that of a move.
    void Release(const char* name) { Slider(name)->SendWindowMessage(new TMessage(TMessage::kSliderMouseUp, name)); }
    // Saved levels run from 0 to 1000, so the fallback of -1 keeps a key that was never stored
    // apart from a level of 0.
    int Stored(const char* key) { return Prefs().GetInt(key, -1, TPrefsDB::kCurrentUser); }
    static float GroupVolume(int group) { return TSoundManager::GetInstance()->GetVolumeForSoundGroup(group); }
};

TEST_F(OptionsTest, AFreshProfileOpensAtTheDefaultLevelsAndAppliesThem)
{
    TSettings::GetInstance()->CreateNewUser("Ann");
    // Both groups start at 0.2, which is neither default, so the 0.9 and 0.75 expected below can
    // only come from opening the window.
    TSoundManager::GetInstance()->SetTypeVolume(kEffects, 0.2f);
    TSoundManager::GetInstance()->SetTypeVolume(kMusic, 0.2f);
    TakeWrites();
    MakeOptions();
    EXPECT_FLOAT_EQ(0.9f, Slider("sfxlevelslider")->GetValue());
    EXPECT_FLOAT_EQ(0.75f, Slider("musiclevelslider")->GetValue());
    EXPECT_FLOAT_EQ(0.9f, GroupVolume(kEffects));
    EXPECT_FLOAT_EQ(0.75f, GroupVolume(kMusic));
    EXPECT_TRUE(TakeWrites().empty()) << "no level at 0, no state to report";
}

TEST_F(OptionsTest, TheProfilesStoredLevelsAreShownAndOnlyOkSavesMoves)
{
    TSettings::GetInstance()->CreateNewUser("Ann");
    // Levels are stored in thousandths: 300 must show as 0.3 on the slider and 600 as 0.6.
    Prefs().SetInt("soundlevel", 300, TPrefsDB::kCurrentUser, true);
    Prefs().SetInt("musiclevel", 600, TPrefsDB::kCurrentUser, true);
    MakeOptions();
    EXPECT_FLOAT_EQ(0.3f, Slider("sfxlevelslider")->GetValue());
    EXPECT_FLOAT_EQ(0.6f, Slider("musiclevelslider")->GetValue());
    Drag("sfxlevelslider", 0.5f);
    EXPECT_FLOAT_EQ(0.5f, GroupVolume(kEffects)) << "the group follows the slider at once";
    EXPECT_EQ(300, Stored("soundlevel")) << "nothing is saved before OK";
}

TEST_F(OptionsTest, MusicAtZeroKeepsTheGroupJustAudibleAndReportsState4)
{
    TSettings::GetInstance()->CreateNewUser("Ann");
    MakeOptions();
    // The floor of 0.01 applies to the music group's volume only. The slider's own 0 is what gets
    // saved, as the stored level below shows.
    Drag("musiclevelslider", 0.0f);
    EXPECT_FLOAT_EQ(0.01f, GroupVolume(kMusic));
    TakeWrites();
    // Goes through the script function instead of the method, so its publication to Lua is covered
    // too.
    mWindows->DoLuaString(mScreen, "SaveVolumes()");
    EXPECT_EQ(0, Stored("musiclevel"));
    EXPECT_EQ(std::vector<std::string>{"MusicOff=4"}, TakeWrites());
    Drag("sfxlevelslider", 0.0f);
    EXPECT_FLOAT_EQ(0.0f, GroupVolume(kEffects)) << "effects may go silent";
}

TEST_F(OptionsTest, BothLevelsAtZeroSavedReportStates4Then3Then2)
{
    TSettings::GetInstance()->CreateNewUser("Ann");
    TOptions* options = MakeOptions();
    Drag("sfxlevelslider", 0.0f);
    Drag("musiclevelslider", 0.0f);
    TakeWrites();
    options->SaveVolumes();
    EXPECT_EQ((std::vector<std::string>{"MusicOff=4", "MusicOff=3", "MusicOff=2"}), TakeWrites());
    // The last state, 1, appears only once this preference is set. The metric is then updated
    // without another save and reports all four states again, not just the new one.
    Prefs().SetInt("voiceenabled", 1, TPrefsDB::kCurrentUser, true);
    options->UpdateSoundMetric();
    EXPECT_EQ((std::vector<std::string>{"MusicOff=4", "MusicOff=3", "MusicOff=2", "MusicOff=1"}), TakeWrites());
}

TEST_F(OptionsTest, SavingRoundsTheSliderValueToTheNearestThousandth)
{
    TSettings::GetInstance()->CreateNewUser("Ann");
    TOptions* options = MakeOptions();
    // A value of 0.4567 is 456.7 thousandths and rounds up to 457, 0.4564 rounds down to 456, and
    // 1.7 ends at the top level of 1000. Neighbouring rows expect different numbers, so a save
    // that did nothing would fail.
    const struct
    {
        float value;
        int stored;
    } cases[] = {{0.4567f, 457}, {0.4564f, 456}, {1.0f, 1000}, {0.0f, 0}, {0.25f, 250}, {1.7f, 1000}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.value);
        Drag("sfxlevelslider", c.value);
        Drag("musiclevelslider", c.value);
        options->SaveVolumes();
        EXPECT_EQ(c.stored, Stored("soundlevel"));
        EXPECT_EQ(c.stored, Stored("musiclevel"));
    }
    EXPECT_EQ(-1, Prefs().GetInt("soundlevel", -1, TPrefsDB::kGlobal)) << "the profile's, not the global level";
}

TEST_F(OptionsTest, OpeningAndSavingKeepsEveryStoredLevel)
{
    TSettings::GetInstance()->CreateNewUser("Ann");
    // Each of these shows as a float just below its thousandths.
    for (int level : {251, 253, 502, 506, 511, 999, 1})
    {
        SCOPED_TRACE(level);
        Prefs().SetInt("soundlevel", level, TPrefsDB::kCurrentUser, true);
        Prefs().SetInt("musiclevel", level, TPrefsDB::kCurrentUser, true);
        // The level is set once, before the rounds, so each round opens on what the last one
        // saved. Cutting off instead of rounding could turn 251 into 250, and repeated rounds
        // would let such a loss add up.
        for (int round = 0; round < 3; ++round)
        {
            mScreen->DestroyAllChildren(); // the screen opened afresh each round
            MakeOptions()->SaveVolumes();
            EXPECT_EQ(level, Stored("soundlevel"));
            EXPECT_EQ(level, Stored("musiclevel"));
        }
    }
}

TEST_F(OptionsTest, SlidersMessagesAreTakenOnlyFromTheirOwnSlider)
{
    TOptions* options = MakeOptions();
    // Both the type and the name decide: the music slider's release is refused although its value
    // change is taken, and a button press is refused even under a slider's name.
    const struct
    {
        int type;
        const char* name;
        bool taken;
    } cases[] = {
        {TMessage::kSliderValChanged, "sfxlevelslider", true}, {TMessage::kSliderValChanged, "musiclevelslider", true},
        {TMessage::kSliderMouseUp, "sfxlevelslider", true},    {TMessage::kSliderMouseUp, "musiclevelslider", false},
        {TMessage::kSliderValChanged, "someslider", false},    {TMessage::kButtonPress, "sfxlevelslider", false}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(std::to_string(c.type) + " " + c.name);
        // The message lives on the stack and goes straight to OnMessage(), whose return value
        // tells whether it was taken.
        TMessage message(c.type, c.name);
        EXPECT_EQ(c.taken, options->OnMessage(&message));
    }
}

TEST_F(OptionsTest, ReleasingTheEffectsSliderPlaysTheClickReleasingTheMusicSliderDoesNot)
{
    MakeOptions();
    TSoundManager* sounds = TSoundManager::GetInstance();
    // Counted after opening, so sounds already there don't matter. The music slider goes first and
    // must leave the count as it was; the effects slider must then add exactly one.
    const size_t before = sounds->GetInstanceCount();
    Release("musiclevelslider");
    EXPECT_EQ(before, sounds->GetInstanceCount());
    Release("sfxlevelslider");
    EXPECT_EQ(before + 1, sounds->GetInstanceCount());
}

TEST_F(OptionsTest, TheMuteBoxShowsTheProfilesSoundOff)
{
    TSettings::GetInstance()->CreateNewUser("Ann");
    MakeOptions();
    EXPECT_FALSE(Button("mutebox")->IsOn());
    // The preference is written after the first window opened, so a second one is opened to show
    // it.
    Prefs().SetInt("soundoff", 1, TPrefsDB::kCurrentUser, true);
    MakeOptions();
    EXPECT_TRUE(Button("mutebox")->IsOn());
}

TEST_F(OptionsTest, TheFullScreenSwitchFollowsTheSettingsEveryFrame)
{
    MakeOptions();
    TButton* fullscreen = Button("fullscreen");
    // Read from the settings, not assumed, so the test holds in either screen mode. The switch is
    // then set to the opposite and one frame must bring it back.
    const bool full = TSettings::GetInstance()->IsFullScreen();
    EXPECT_EQ(full, fullscreen->IsOn());
    fullscreen->SetOn(!full); // a press the platform refused
    Frame();
    EXPECT_EQ(full, fullscreen->IsOn());
}

TEST_F(OptionsTest, ALayoutWithoutSwitchesOrSlidersWorksAndSaveVolumesOutlivesTheWindow)
{
    TSettings::GetInstance()->CreateNewUser("Ann");
    TOptions* options =
        MakeOptions(R"(MakeDialog{ OptionsWindow{ name = "options", x = 0, y = 0, w = 400, h = 300 } })");
    // With no slider to read a level from, saving must leave this 123 untouched.
    Prefs().SetInt("soundlevel", 123, TPrefsDB::kCurrentUser, true);
    Frame();
    EXPECT_TRUE(options->OnTaskAnimate());
    options->SaveVolumes();
    EXPECT_EQ(123, Stored("soundlevel"));

    // The live window is gone after this, so the options pointer must not be used any more; only
    // the script function is still called.
    mWindows->BeginShutdown();
    EXPECT_EQ(nullptr, TOptions::GetLive());
    mScript->DoLuaString("SaveVolumes()", -1, 0); // still published: does nothing
    EXPECT_EQ(123, Stored("soundlevel"));
}

} // namespace
} // namespace menus_test
