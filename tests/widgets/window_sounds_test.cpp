// Sounds of windows: a button's press sound on the release over it, its rollover sound once on
// entering hover, and PlaySound from Lua. Played sounds are counted as the sound manager's
// instances (the sounds last longer than a test).
#include <cstdlib>
#include <memory>

#include "ox/button.h"
#include "ox/event.h"
#include "ox/sounddatasource.h"
#include "ox/soundmanager.h"
#include "support/sound_fixtures.h"
#include "widget_fixture.h"

namespace VT51::test {
namespace {

class WindowSoundsTest : public WidgetTest
{
protected:
    void SetUp() override
    {
        WidgetTest::SetUp();
        setenv("ALSOFT_DRIVERS", "null", 0); // an output that plays nothing aloud
        TOggDataSource::Register();
        const std::string tone = Testing::EncodeOgg(Testing::MakeSine(22050, 1, 5.0, 440.0), 1, 22050);
        ASSERT_FALSE(tone.empty());
        Testing::RegisterSoundFile("sounds/press.ogg", tone);
        Testing::RegisterSoundFile("sounds/over.ogg", tone);
        mSounds = std::make_unique<TSoundManager>();
    }
    void TearDown() override
    {
        mSounds.reset();
        Testing::UnregisterSoundFiles();
        WidgetTest::TearDown();
    }
    size_t Playing() { return mSounds->GetInstanceCount(); }

    std::unique_ptr<TSoundManager> mSounds;
};

TEST_F(WindowSoundsTest, ThePressSoundPlaysOnTheReleaseOverTheButton)
{
    // The button covers screen x 10..89, y 10..49.
    Make<TButton>(mSink, "{ name = 'b', w = 80, h = 40, sound = 'sounds/press.ogg' }");
    Send(TEvent::kMouseDown, 20, 20);
    EXPECT_EQ(0u, Playing()) << "touching down is silent";
    Send(TEvent::kMouseUp, 20, 20);
    EXPECT_EQ(1u, Playing());

    // Released after sliding off: no press, no sound.
    Send(TEvent::kMouseDown, 20, 20);
    Send(TEvent::kMouseMove, 200, 150);
    Send(TEvent::kMouseUp, 200, 150);
    EXPECT_EQ(1u, Playing());
}

TEST_F(WindowSoundsTest, TheRolloverSoundPlaysOnceEachTimeTheMouseComesOver)
{
    Make<TButton>(mSink, "{ name = 'b', w = 80, h = 40, rolloversound = 'sounds/over.ogg' }");
    Send(TEvent::kMouseMove, 20, 20);
    Send(TEvent::kMouseMove, 30, 25);
    Send(TEvent::kMouseMove, 40, 30);
    EXPECT_EQ(1u, Playing());
    Send(TEvent::kMouseMove, 200, 150); // back to normal: no sound of its own
    EXPECT_EQ(1u, Playing());
    Send(TEvent::kMouseMove, 20, 20);
    EXPECT_EQ(2u, Playing());
}

TEST_F(WindowSoundsTest, PlaySoundFromLuaPlaysTheNamedSoundOnce)
{
    mScript->DoLuaString("PlaySound('sounds/press.ogg')");
    EXPECT_EQ(1u, Playing());
    mScript->DoLuaString("PlaySound('sounds/none.ogg')");
    EXPECT_EQ(1u, Playing());
}

} // namespace
} // namespace VT51::test
