// Playing timelines on a controlled clock: the frame shown after updates at given times,
// holds, ends, rewinds, faulty timelines, and Lua key frames in the window script.
#include "play_fixture.h"
#include "support/debug_capture.h"

#include <regex>

namespace VT51::test {
namespace {

using Testing::TDebugCapture;

TEST_F(PlayTest, FramesShownAtUpdateTimes)
{
    const struct
    {
        const char* timeline;
        std::vector<uint32_t> times;
        std::vector<int> frames;
        bool playingAtEnd;
    } cases[] = {
        {"loop", {0, 50, 150, 250}, {0, 0, 1, 0}, true},
        // One update never advances more than 200 ms: 1150 ms after the start counts as 200.
        {"loop", {0, 1150, 1200, 1250}, {0, 0, 0, 1}, true},
        // The last key frame ends 100 ms after it started; its frame stays.
        {"once", {0, 100, 150, 200}, {0, 1, 1, 1}, false},
        // A frame key frame of time 0 is never left, and never pauses.
        {"stuck", {0, 50, 500}, {1, 1, 1}, true},
        // A switch loop that waits on every pass plays on, carrying the time left over.
        {"again", {0, 100, 250, 1000}, {4, 5, 4, 4}, true},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.timeline);
        mTime->Set(0);
        auto instance = Play(c.timeline);
        EXPECT_EQ(c.frames, FramesAt(instance, c.times));
        EXPECT_EQ(c.playingAtEnd, instance->IsPlaying());
        EXPECT_FALSE(instance->IsPaused());
    }
}

TEST_F(PlayTest, AHoldPausesUntilResumed)
{
    auto instance = Play("hold");
    EXPECT_EQ((std::vector<int>{0, 1, 1}), FramesAt(instance, {0, 100, 500}));
    EXPECT_TRUE(instance->IsPaused());
    EXPECT_TRUE(instance->IsPlaying());
    EXPECT_FLOAT_EQ(0.1f, instance->GetTime());

    mTime->Set(600);
    instance->Pause(false);
    EXPECT_EQ(2, instance->GetCurrentFrame());
    // The key frame after the hold lasts its full 100 ms from the resumption.
    EXPECT_EQ((std::vector<int>{2, 2, 2}), FramesAt(instance, {600, 650, 699}));
    EXPECT_TRUE(instance->IsPlaying());
    FramesAt(instance, {700});
    EXPECT_FALSE(instance->IsPlaying());

    auto empty = Play("empty");
    EXPECT_EQ((std::vector<int>{0}), FramesAt(empty, {700}));
    EXPECT_TRUE(empty->IsPaused());
    EXPECT_TRUE(empty->IsPlaying());
}

TEST_F(PlayTest, FaultyTimelinesMoveOnAndNeverLoopForever)
{
    const struct
    {
        const char* timeline;
        std::vector<uint32_t> times;
        std::vector<int> frames;
        const char* message;
    } cases[] = {
        {"badjump",
         {0, 100, 200},
         {0, 1, 0},
         "Animation failure: Timeline badjump has a jumpto command that references an illegal keyframe 9"},
        {"badswitch", {0, 100}, {1, 3}, "Animation switch-to command has invalid target animation nowhere"},
        {"oddkind", {0, 100}, {1, 3}, "Animation failure: Timeline oddkind has a keyframe 1 of unknown kind 9"},
        {"selfjump", {0, 100, 200}, {1, 1, 1}, "Animation failure: Timeline selfjump ran 1024 keyframes in one update"},
        {"ping", {0, 100}, {0, 0}, "Animation failure: Timeline "},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.timeline);
        mTime->Set(0);
        auto instance = Play(c.timeline);
        TDebugCapture capture;
        EXPECT_EQ(c.frames, FramesAt(instance, c.times));
        EXPECT_TRUE(capture.Contains(c.message)) << capture.Text();
        if (std::string(c.timeline) == "selfjump")
        {
            EXPECT_EQ(1u, capture.Lines().size()) << "the endless loop is reported once";
        }
    }
}

TEST_F(PlayTest, SetTimeRewindsAndPlaysAnEndedTimelineAgain)
{
    auto instance = Play("once");
    FramesAt(instance, {0, 100, 200});
    ASSERT_FALSE(instance->IsPlaying());
    {
        TDebugCapture capture;
        instance->SetTime(0.0f);
        EXPECT_FALSE(capture.Contains("rewinding"));
    }
    EXPECT_TRUE(instance->IsPlaying());
    EXPECT_EQ(0, instance->GetKeyIndex());
    // Key frame 0 counts as finished at the first update that sees time pass.
    EXPECT_EQ((std::vector<int>{1, 1}), FramesAt(instance, {250, 300}));

    TDebugCapture capture;
    instance->SetTime(0.5f);
    EXPECT_TRUE(
        capture.Contains("Vantor doesn't support arbitrary time offsets within a keyframed animation; rewinding."));
    EXPECT_FLOAT_EQ(0.5f, instance->GetTime());
}

TEST_F(PlayTest, LuaKeyFramesDelayJumpShowAFrameAndSetTheFrameTime)
{
    const struct
    {
        const char* timeline;
        std::vector<uint32_t> times;
        std::vector<int> frames;
    } cases[] = {
        // thisAnim.delay = 300 keeps the picture 300 ms, then the next key frame.
        {"delay", {0, 100, 300, 399, 400}, {0, 0, 0, 0, 1}},
        // ... with thisAnim.jumpto = 'end' it goes on at the key frame labelled end.
        {"delayjump", {0, 100, 300, 399, 400}, {0, 0, 0, 0, 2}},
        // thisAnim.textureframe = 4 shows frame 4 for the default frame time.
        {"texframe", {0, 100, 199, 200}, {0, 4, 4, 1}},
        // thisAnim.defaulttime = 80: key frames of the default time last 80 ms.
        {"deftime", {0, 79, 80, 159}, {0, 0, 1, 1}},
        // thisAnim.switchtotimeline starts that timeline in the same update.
        {"luaswitch", {0, 100, 200}, {3, 0, 1}},
        // The window library's GotoFrame jumps to a label.
        {"goto", {0, 100}, {0, 2}},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.timeline);
        mTime->Set(0);
        auto instance = Play(c.timeline);
        EXPECT_EQ(c.frames, FramesAt(instance, c.times));
        for (const char* field : {"jumpto", "switchtotimeline", "delay", "textureframe", "defaulttime"})
            EXPECT_EQ("nil", Eval(std::string("thisAnim.") + field)) << field;
    }
    EXPECT_EQ("1", Eval("thisAnim.current.kf"));
    EXPECT_EQ("user:play.xml?slow<goto>", Eval("thisAnim.current.a"));
}

TEST_F(PlayTest, GosubAndReturnsubComeBackThroughTheTexture)
{
    auto instance = Play("sub");
    EXPECT_EQ((std::vector<int>{0, 4, 1}), FramesAt(instance, {0, 100, 200}));
    EXPECT_EQ(str("sub"), instance->Get2dAnimation()->GetName());
    EXPECT_EQ(mTexture, instance->GetNewTexture()) << "a return names the texture, so the sprite takes it";
    EXPECT_FALSE(instance->GetNewTexture()) << "taken once";
    EXPECT_EQ("0", Eval("#thisAnim.stack"));
}

TEST_F(PlayTest, TimelineNamesReachLuaUnchanged)
{
    auto instance = Play("it's ]] odd");
    TDebugCapture capture;
    FramesAt(instance, {0});
    EXPECT_EQ("user:play.xml?slow<it's ]] odd>|0", Eval("seen"));
    EXPECT_FALSE(capture.Contains("Lua")) << capture.Text();
}

TEST_F(PlayTest, EachInstanceOwnsAFullWidthEntryOfGAnimDataUntilItDies)
{
    const std::string countEntries =
        "(function() local n = 0 for _ in pairs(gAnimData) do n = n + 1 end return n end)()";
    auto quiet = Play("loop");
    FramesAt(quiet, {0, 100});
    EXPECT_EQ("0", Eval(countEntries)) << "no Lua key frame, no entry";

    auto first = Play("delay");
    auto second = Play("delay");
    FramesAt(first, {100, 200});
    FramesAt(second, {100, 200});
    const std::string key = first->GetLuaKey().get_utf8();
    EXPECT_TRUE(std::regex_match(key, std::regex("0x[0-9a-f]{16}"))) << key;
    char address[32];
    std::snprintf(address, sizeof address, "0x%016zx", reinterpret_cast<size_t>(first.get()));
    EXPECT_EQ(address, key);
    EXPECT_EQ("2", Eval(countEntries));
    EXPECT_EQ("-2", Eval("gAnimData['" + key + "'].defaultframetime"));

    first.reset();
    EXPECT_EQ("nil", Eval("gAnimData['" + key + "']"));
    EXPECT_EQ("1", Eval(countEntries));
    second.reset();
    quiet.reset();
    EXPECT_EQ("0", Eval(countEntries));
}

// The animation base: pausing, setting the time, clock resets.
TEST_F(PlayTest, InstanceTimesFollowTheClock)
{
    auto timeline = std::make_shared<TKeyFramedAnimation>("long", 100);
    timeline->GetKeyFrames().PushBack(T2dKeyFrame{1500, 0, T2dKeyFrame::kFrame, str(), str()});
    timeline->ProcessFrames();
    ASSERT_FLOAT_EQ(1.5f, timeline->GetDuration());

    TAnimationInstance instance(timeline, mClock);
    // Pausing at clock time 0 pauses too.
    instance.Pause(true);
    mTime->Set(3000);
    EXPECT_FLOAT_EQ(0.0f, instance.GetTime());
    EXPECT_FLOAT_EQ(1.5f, instance.GetCurrentAnimTime()) << "reads the clock, limited to the duration";
    instance.SetTime(2.5f);
    mTime->Set(4000);
    EXPECT_FLOAT_EQ(2.5f, instance.GetTime()) << "paused: the time set stays";
    instance.Pause(false);
    mTime->Set(4500);
    EXPECT_FLOAT_EQ(3.0f, instance.GetTime());
    instance.SetTime(-1.0f);
    EXPECT_FLOAT_EQ(0.0f, instance.GetTime());

    mClock->Reset();
    mClock->Start();
    instance.Update();
    mTime->Set(4600);
    EXPECT_FLOAT_EQ(0.1f, instance.GetTime()) << "after a clock reset the time starts again from 0";

    // Without a clock the instance runs on a started clock of its own.
    TAnimationInstance own(timeline, nullptr);
    mTime->Set(4800);
    EXPECT_FLOAT_EQ(0.2f, own.GetTime());
}

TEST_F(PlayTest, KeyFramedDurationsLabelsAndFrameTimes)
{
    TKeyFramedAnimation timeline("t", 50);
    for (const T2dKeyFrame& k :
         {T2dKeyFrame{100, 0, 0, "", ""}, T2dKeyFrame{-2, 0, 0, "", ""}, T2dKeyFrame{-1, 0, 4, "loop", ""},
          T2dKeyFrame{500, 0, 3, "loop", "x = 1"}, T2dKeyFrame{-2, 0, 1, "", "loop"}, T2dKeyFrame{-2, 0, 1, "", "7"},
          T2dKeyFrame{-2, 0, 1, "", "nowhere"}})
        timeline.GetKeyFrames().PushBack(k);
    TDebugCapture capture;
    timeline.ProcessFrames();
    EXPECT_TRUE(capture.Contains("Frame name not found: nowhere"));
    EXPECT_FLOAT_EQ(0.15f, timeline.GetDuration());
    EXPECT_EQ(str("2;loop"), timeline.GetKeyFrames()[4].mText);
    EXPECT_EQ(str("7"), timeline.GetKeyFrames()[5].mText);
    EXPECT_EQ(str("0;nowhere"), timeline.GetKeyFrames()[6].mText);
    EXPECT_EQ(2, timeline.GetKeyFrameByName("loop")) << "the first of two";
    EXPECT_EQ(-1, timeline.GetKeyFrameByName("Loop"));
    EXPECT_EQ(0, timeline.GetFrameTime(timeline.GetKeyFrames()[3], -2)) << "a Lua key frame waits no time";
    const int frameTimes[][3] = {{-2, 80, 80}, {-2, -2, 50}, {-1, 80, 0}, {120, 80, 120}};
    for (const auto& f : frameTimes)
        EXPECT_EQ(f[2], timeline.GetFrameTime(f[0], f[1]));
    timeline.SetDefaultFrameTime(100);
    EXPECT_FLOAT_EQ(0.2f, timeline.GetDuration());

    auto texture = Texture("gone.xml");
    auto owned = std::make_shared<TKeyFramedAnimation>("owned", 50);
    owned->SetTexture(texture);
    EXPECT_EQ(texture, owned->GetTexture());
    texture.reset();
    EXPECT_FALSE(owned->GetTexture()) << "a timeline never keeps its texture alive";
}

} // namespace
} // namespace VT51::test
