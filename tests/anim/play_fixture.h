// Fixture for playing timelines: platform time under the test's control, a started clock on
// it, an asset manager, a window manager with its window script (for Lua key frames), and the
// animated texture "user:play.xml" (six frames over a memory-only sheet) with the timelines
// below, loaded by name.
#pragma once

#include "anim_fixture.h"
#include "ox/animation2d.h"
#include "ox/assetmanager.h"
#include "ox/clock.h"
#include "ox/imagefile.h"
#include "ox/windowmanager.h"
#include "ox/windowscript.h"
#include "support/fake_time.h"
#include "support/image_fixtures.h"

#include <lua.hpp>

#include <fstream>

namespace VT51::test {

// A frame attribute counts from 1 while the tests read frames from 0, so frame="1" shows as 0. A
// jumpto number is a key frame index from 0, and a Lua textureframe also counts from 0. Key frames
// without a time last the timeline's frametime. The tests expect exact frames and messages, so
// editing a key frame here means editing their tables.
inline const char* const kPlayXml = R"xml(<sequence name="play">
  <img name="user:play.png"/>
  <framelist>
    <frame x="0" w="1" h="1"/><frame x="1" w="1" h="1"/><frame x="2" w="1" h="1"/>
    <frame x="3" w="1" h="1"/><frame x="4" w="1" h="1"/><frame x="5" w="1" h="1"/>
  </framelist>
  <timeline name="loop" frametime="100">
    <keyframe frame="1" time="100"/><keyframe frame="2" time="100"/><keyframe jumpto="0"/>
  </timeline>
  <timeline name="once" frametime="100"><keyframe frame="1"/><keyframe frame="2"/></timeline>
  <timeline name="hold" frametime="100">
    <keyframe frame="1"/><keyframe frame="2" time="pause"/><keyframe frame="3"/>
  </timeline>
  <timeline name="empty" frametime="100"/>
  <timeline name="stuck" frametime="100"><keyframe frame="2" time="0"/><keyframe frame="3"/></timeline>
  <timeline name="badjump" frametime="100">
    <keyframe frame="1"/><keyframe frame="2"/><keyframe jumpto="9"/>
  </timeline>
  <timeline name="badswitch" frametime="100">
    <keyframe frame="2"/><keyframe switchtotimeline="nowhere"/><keyframe frame="4"/>
  </timeline>
  <timeline name="oddkind" frametime="100">
    <keyframe frame="2"/><keyframe frame="3"/><keyframe frame="4"/>
  </timeline>
  <timeline name="selfjump" frametime="100"><keyframe frame="2"/><keyframe name="x" jumpto="x"/></timeline>
  <timeline name="ping" frametime="100"><keyframe switchtotimeline="pong"/></timeline>
  <timeline name="pong" frametime="100"><keyframe switchtotimeline="ping"/></timeline>
  <timeline name="again" frametime="100"><keyframe frame="5"/><keyframe switchtotimeline="again2"/></timeline>
  <timeline name="again2" frametime="100"><keyframe frame="6"/><keyframe switchtotimeline="again"/></timeline>
  <timeline name="delay" frametime="100">
    <keyframe frame="1"/><keyframe lua="thisAnim.delay = 300"/><keyframe frame="2"/>
  </timeline>
  <timeline name="delayjump" frametime="100">
    <keyframe frame="1"/><keyframe lua="thisAnim.delay = 300; thisAnim.jumpto = 'end'"/>
    <keyframe frame="2"/><keyframe frame="3" name="end"/>
  </timeline>
  <timeline name="texframe" frametime="100">
    <keyframe frame="1"/><keyframe lua="thisAnim.textureframe = 4"/><keyframe frame="2"/>
  </timeline>
  <timeline name="deftime" frametime="100">
    <keyframe lua="thisAnim.defaulttime = 80"/><keyframe frame="1"/><keyframe frame="2"/>
  </timeline>
  <timeline name="luaswitch" frametime="100">
    <keyframe frame="4"/><keyframe lua="thisAnim.switchtotimeline = 'once'"/>
  </timeline>
  <timeline name="goto" frametime="100">
    <keyframe frame="1"/><keyframe lua="GotoFrame('bottom')"/><keyframe frame="2"/>
    <keyframe frame="3" name="bottom"/>
  </timeline>
  <timeline name="sub" frametime="100">
    <keyframe frame="1"/><keyframe lua="Gosub('subroutine')"/><keyframe frame="2"/>
  </timeline>
  <timeline name="subroutine" frametime="100"><keyframe frame="5"/><keyframe lua="Returnsub()"/></timeline>
  <timeline name="it's ]] odd" frametime="100">
    <keyframe lua="seen = thisAnim.current.a .. '|' .. thisAnim.current.kf"/><keyframe frame="2"/>
  </timeline>
</sequence>
)xml";

// Tests call Play to make an instance, then FramesAt to move the fake time and update it.
// Instances are locals of the test body, so they are gone before TearDown releases what they play
// on.
class PlayTest : public AnimTest
{
protected:
    void SetUp() override
    {
        AnimTest::SetUp();
        // The fake time comes before the clock, so the clock starts at 0 and moves only with
        // mTime.
        mTime = std::make_unique<Testing::TFakeTime>(0);
        mClock = TClock::Create();
        mClock->Start();
        mFolder = std::make_unique<TScratchFolder>();
        mManager = std::make_unique<TAssetManager>();
        mWindows = std::make_unique<TWindowManager>();
        mScript = new TWindowScript(nullptr);
        mWindows->AttachWindowScript(mScript);

        std::vector<uint32_t> pixels(6, 0xFF808080u);
        // One row of six opaque grey pixels, one per frame, with a stride of 24 bytes. A failed
        // assertion here skips the test body but not TearDown, so what TearDown dereferences has
        // to be made above.
        ASSERT_TRUE(
            EzPngSaveImage("user:play.png", 0.0f, 6, 1, 6 * 4, reinterpret_cast<const uint8_t*>(pixels.data())));
        // The temporary stream closes at the end of this statement, so the whole file is written
        // before Get reads it.
        std::ofstream(mFolder->Path("play.xml")) << kPlayXml;
        mTexture = TAnimatedTexture::Get("user:play.xml?slow", true);
        ASSERT_TRUE(mTexture);
        ASSERT_EQ(TAsset::kLoaded, mTexture->GetStatus());
        // Changed after loading, so that key frame 1, the second one, has a kind the player does
        // not know. Playing is expected to report it and go on from frame 1 to frame 3.
        mTexture->Get2dAnimation("oddkind")->GetKeyFrames()[1].mKind = 9;
    }
    // Releases everything in the reverse order of SetUp, with the base class last.
    void TearDown() override
    {
        mTexture.reset();
        mWindows->BeginShutdown();
        // Detached before the delete, because the fixture owns the script and the window manager
        // must not keep a pointer to it.
        mWindows->AttachWindowScript(nullptr);
        delete mScript;
        mWindows.reset();
        mManager.reset();
        mFolder.reset();
        mClock.reset();
        mTime.reset();
        AnimTest::TearDown();
    }

    T2dAnimationInstancePtr Play(const char* timeline)
    {
        auto animation = mTexture->Get2dAnimation(timeline);
        EXPECT_TRUE(animation) << timeline;
        return T2dAnimationInstance::Create(animation, mClock);
    }
    // The frame shown after an update at each clock time (ms since the test began).
    std::vector<int> FramesAt(const T2dAnimationInstancePtr& instance, const std::vector<uint32_t>& times)
    {
        std::vector<int> frames;
        for (uint32_t t : times)
        {
            // Times are absolute, with one update for each. For "loop", times 0, 50, 150 and 250
            // give frames 0, 0, 1, 0: the second key frame runs from 100 to 200, then the jump
            // restarts the timeline.
            mTime->Set(t);
            instance->Update();
            frames.push_back(instance->GetCurrentFrame());
        }
        return frames;
    }
    // A Lua expression's value as text, evaluated in the window script.
    std::string Eval(const std::string& expression)
    {
        lua_State* L = mScript->GetOwnState();
        // One value is left on the stack either way: the text, or the error message if the chunk
        // fails. An unset field reads as "nil".
        luaL_dostring(L, ("return tostring(" + expression + ")").c_str());
        // Copied before the pop, since Lua's pointer is only good while the value is on the stack.
        // "?" stands for an error value that is not text.
        std::string text = lua_tostring(L, -1) ? lua_tostring(L, -1) : "?";
        lua_pop(L, 1);
        return text;
    }

    std::unique_ptr<Testing::TFakeTime> mTime;
    TClockPtr mClock;
    std::unique_ptr<TScratchFolder> mFolder;
    std::unique_ptr<TAssetManager> mManager;
    std::unique_ptr<TWindowManager> mWindows;
    TWindowScript* mScript = nullptr;
    TAnimatedTexturePtr mTexture;
};

} // namespace VT51::test
