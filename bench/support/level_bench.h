// What the whole-game level benchmarks of both worlds share (bench/levelframe.cpp for the log
// ride, bench/ps_levelframe.cpp for the pirate ship): the game brought to its main menu with a
// level selected and the level panels kept closed, level frames paced at 60 a second, the meter
// of one busy frame (engine CPU, wall clock, all threads, heap allocations) and the measure of a
// level start, from the game window's opening to the level's first drawn frame.
//
//   TGameSession game;
//   if (!game_bench::ToLevelSelected(game, 14, "lr_panel_")) ...
//   game_bench::TFrameMeter meter;
//   for (auto _ : state) { game_bench::Frames(game, 0); meter.Frame(state, game); }
//   meter.Report(state);
#pragma once

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "core/render/draw_cache.h"
#include "core/render/renderer_data.h"
#include "gles/gl_api.h"
#include "gles/gl_call_counter.h"
#include "ox/oxentry.h"
#include "ox/renderer.h"
#include "progress/userdata.h"
#include "shell/scriptcall.h"
#include "support/alloc_counter.h"
#include "support/frame_starts.h"
#include "support/game_session.h"
#include "toolkit/curveeffects.h"
#include "toolkit/flights.h"
#include "toolkit/resourcemanager.h"

namespace game_bench {

// A level frame every 16 ms, as at 60 frames a second.
constexpr int kFrameMs = 16;

// Waits a frame's time, then ticks, count times; the waits are not part of any measure.
inline void Frames(TGameSession& game, int count)
{
    for (int i = 0; i < count; ++i)
    {
        SDL_Delay(kFrameMs);
        game.Tick();
    }
}

// The front end's, the guests' and the level's world's pictures built into their atlases, as
// they are by the time a player has gone from the main menu through the map to a level (the
// benches come straight from the main menu's first frame). The loader thread builds an atlas as
// one job: a level opened while the front end's still build waits for them in its first frames
// (up to 600 ms on a busy machine), which is no cost of the level. A tree without picture lists
// loads its pictures on their own.
inline void UseLevelPictures()
{
#if __has_include("toolkit/picturelists.h")
    TResourceManager* resources = TResourceManager::GetInstance();
    VT51::str world("{world}");
    resources->ReplaceWorldName(world);
    for (const VT51::str& list : {VT51::str("menu"), VT51::str("frontend"), VT51::str("guests"), world})
        resources->GetPictures().Use(list);
#endif
}

// The main menu shown with the configuration loaded; then the level (its number over all worlds)
// selected, and the panels whose script path holds panelPrefix left unopened (the level is
// measured without a modal panel over it); every other modal opens. False when the menu never
// came.
inline bool ToLevelSelected(TGameSession& game, unsigned level, const char* panelPrefix)
{
    if (!game.Launched() ||
        !game.TickUntil([] { return MainMenuShown() && TResourceManager::GetInstance()->IsConfigLoaded(); }))
        return false;
    TUserData::GetInstance()->SetCurrLevelNum(level);
    UseLevelPictures();
    const std::string skipPanels = std::string("local open = DoModal "
                                               "DoModal = function(path) if not string.find(path, '") +
                                   panelPrefix + "') then open(path) end end";
    RunScriptCommand(skipPanels.c_str());
    return true;
}

// The meter of a busy level's frames: one application tick each (the level's update, the
// overlay's sort and the draw), timed on the main thread's processor clock (the engine's CPU),
// beside the wall clock and the processor time of all threads (the renderer's workers), with the
// heap allocations made in it and the device calls it made (through the GL call counter, which
// the meter installs for its life).
class TFrameMeter
{
public:
    // One tick unmeasured: the call counter's logs reach their size outside the measure.
    explicit TFrameMeter(TGameSession& game, size_t frames = 0)
    {
        mFrameCpu.reserve(frames);
        game.Tick();
    }

    // Ticks the game once, measured; the benchmark's iteration time is the frame's engine CPU.
    void Frame(benchmark::State& state, TGameSession& game)
    {
        mDevice.Reset();
        const VT51::TDrawCache& cache = *VT51::TRenderer::GetInstance()->GetData()->mDrawCache;
        const uint64_t quadsBefore = cache.GetQuadsBatched(), checksBefore = cache.GetOverlapChecks();
        const long allocationsBefore = VT51::bench::AllocationCount();
        const long ownBefore = VT51::bench::ThreadAllocationCount();
        const double cpuBefore = ThreadCpuMs();
        const double allCpuBefore = ProcessCpuMs();
        const Clock::time_point before = Clock::now();
        VT51::bench::RecordAllocationSites(true);
        game.Tick();
        VT51::bench::RecordAllocationSites(false);
        const double frameCpu = ThreadCpuMs() - cpuBefore;
        mWall += Ms(Clock::now() - before);
        mAllCpu += ProcessCpuMs() - allCpuBefore;
        const long frameAllocations = VT51::bench::AllocationCount() - allocationsBefore;
        const long own = VT51::bench::ThreadAllocationCount() - ownBefore;
        mAllocations += frameAllocations;
        mOwnAllocations += own;
        mAllocatingFrames += own > 0 ? 1 : 0;
        if (own > 0 && mStarts.StartsSomething())
            ++mStartingFrames;
        else
        {
            mAllocationsStartingNothing += own;
            mAllocatingFramesStartingNothing += own > 0 ? 1 : 0;
        }
        mCpu += frameCpu;
        mFrameCpu.push_back(frameCpu);
        mLongestCpu = std::max(mLongestCpu, frameCpu);
        mDraws += mDevice.Draws();
        mDistinctTextures += DistinctTextures(mDevice.DrawLog());
        CountBreaks(mDevice.DrawLog());
        mDeviceCalls += mDevice.Total();
        mUploads += mDevice.Count(VT51::kGlTexSubImage2D) + mDevice.Count(VT51::kGlTexImage2D);
        mQuads += cache.GetQuadsBatched() - quadsBefore;
        mOverlapChecks += cache.GetOverlapChecks() - checksBefore;
        state.SetIterationTime(frameCpu / 1e3);
    }

    // Per frame: engine CPU, its median (target under 1.5 ms) and its longest, wall clock, all
    // threads' CPU; heap allocations: all threads', the main thread's and the share of frames in
    // which it allocated at all, and apart those of the frames that start nothing (target 0:
    // the frames none of whose allocations came with a start, bench/support/frame_starts.h); the
    // device's draw calls (target under 40), what separates them (texture, blending, other), the
    // textures they drew from, all its calls and its texture uploads. With a scene name, the
    // figures that `make bench` collects are printed too, with the allocation stacks of frames
    // that started nothing. Counters are named with the prefix before them (two meters of one
    // run report side by side); the figure's scene names what the meter measured.
    void Report(benchmark::State& state, const char* scene = nullptr, const std::string& prefix = "")
    {
        const double frames = double(std::max<size_t>(mFrameCpu.size(), 1));
        benchmark::UserCounters counters;
        counters["cpu_ms"] = mCpu / frames;
        if (!mFrameCpu.empty())
        {
            std::nth_element(mFrameCpu.begin(), mFrameCpu.begin() + long(mFrameCpu.size() / 2), mFrameCpu.end());
            counters["median_cpu_ms"] = mFrameCpu[mFrameCpu.size() / 2];
        }
        counters["longest_cpu_ms"] = mLongestCpu;
        counters["wall_ms"] = mWall / frames;
        counters["all_threads_cpu_ms"] = mAllCpu / frames;
        counters["allocs_per_frame"] = double(mAllocations) / frames;
        counters["main_thread_allocs_per_frame"] = double(mOwnAllocations) / frames;
        counters["allocating_frames"] = double(mAllocatingFrames) / frames;
        counters["starting_frames"] = double(mStartingFrames) / frames;
        counters["allocs_in_frames_starting_nothing"] = double(mAllocationsStartingNothing);
        counters["frames_starting_nothing_that_allocated"] = double(mAllocatingFramesStartingNothing);
        counters["device_draws"] = double(mDraws) / frames;
        counters["textures_drawn"] = double(mDistinctTextures) / frames;
        counters["breaks_texture"] = double(mTextureBreaks) / frames;
        counters["breaks_blend"] = double(mBlendBreaks) / frames;
        counters["breaks_other"] = double(mOtherBreaks) / frames;
        counters["device_calls"] = double(mDeviceCalls) / frames;
        counters["texture_uploads"] = double(mUploads) / frames;
        counters["quads_batched"] = double(mQuads) / frames;
        counters["overlap_checks"] = double(mOverlapChecks) / frames;
        for (const auto& [name, counter] : counters)
            state.counters[prefix + name] = counter;
        if (!scene)
            return;
        std::printf("figure: %s level frame: engine CPU median %.2f ms (target < 1.5), mean %.2f, longest %.2f; "
                    "draw calls %.1f (target < 40), %.0f quads batched, %.0f overlap checks; heap allocations %.2f a "
                    "frame (all threads), main thread %.2f, in %.0f%% of the frames\n",
                    scene, counters["median_cpu_ms"].value, mCpu / frames, mLongestCpu, double(mDraws) / frames,
                    double(mQuads) / frames, double(mOverlapChecks) / frames, double(mAllocations) / frames,
                    double(mOwnAllocations) / frames, 100.0 * double(mAllocatingFrames) / frames);
        std::printf("figure: %s level frame: %.0f of %.0f frames start nothing; they made %ld heap allocations "
                    "(target 0), %d of them allocated\n",
                    scene, frames - double(mStartingFrames), frames, mAllocationsStartingNothing,
                    mAllocatingFramesStartingNothing);
        mStarts.Print(scene, 8);
    }

private:
    VT51::TGlCallCounter mDevice;
    // The textures a frame's draws used, each counted once (0 with a call counter that does not
    // log them: an earlier tree's, built by bench/side_by_side.sh).
    template <class TDrawLog>
    static size_t DistinctTextures(const TDrawLog& draws)
    {
        std::vector<GLuint> textures;
        if constexpr (requires { draws.front().texture; })
            for (const auto& draw : draws)
                if (std::find(textures.begin(), textures.end(), draw.texture) == textures.end())
                    textures.push_back(draw.texture);
        return textures.size();
    }

    // What separates each draw from the one before it: another texture page, else another
    // blending, else some other state (a matrix, the clip, the vertex type, a flush by hand).
    // Not counted with a call counter that does not log blending (an earlier tree's).
    template <class TDrawLog>
    void CountBreaks(const TDrawLog& draws)
    {
        if constexpr (requires { draws.front().blending; })
        {
            for (size_t i = 1; i < draws.size(); ++i)
            {
                const auto& before = draws[i - 1];
                const auto& draw = draws[i];
                if (draw.texture != before.texture)
                    ++mTextureBreaks;
                else if (draw.blending != before.blending || draw.blendSource != before.blendSource ||
                         draw.blendDestination != before.blendDestination)
                    ++mBlendBreaks;
                else
                    ++mOtherBreaks;
            }
        }
    }

    uint64_t mDraws = 0;
    uint64_t mTextureBreaks = 0;
    uint64_t mBlendBreaks = 0;
    uint64_t mOtherBreaks = 0;
    uint64_t mDistinctTextures = 0;
    uint64_t mDeviceCalls = 0;
    uint64_t mUploads = 0;
    uint64_t mQuads = 0;
    uint64_t mOverlapChecks = 0;
    double mCpu = 0.0;
    double mWall = 0.0;
    double mAllCpu = 0.0;
    double mLongestCpu = 0.0;
    std::vector<double> mFrameCpu;
    long mAllocations = 0;
    long mOwnAllocations = 0;
    int mAllocatingFrames = 0;
    TFrameStarts mStarts;
    int mStartingFrames = 0;
    long mAllocationsStartingNothing = 0;
    int mAllocatingFramesStartingNothing = 0;
};

// The draw cache's two ways on one busy level, frame by frame in turn, so that both meet the
// same scene and the same load: quads kept in the call order, batching only while page and
// blend mode stay (as the cache drew before it reordered), and quads that share no pixel drawn
// with their page and blend mode (the way the game draws). Reported as "in_call_order_..." and
// plain counters, with a figure line each.
class TBatchOrderMeters
{
public:
    TBatchOrderMeters(TGameSession& game, size_t frames) : mInCallOrder(game, frames / 2), mReordered(game, frames / 2)
    {
    }
    ~TBatchOrderMeters() { SetReordering(true); }

    void Frame(benchmark::State& state, TGameSession& game)
    {
        const bool reorder = (mFrames++ % 2) != 0;
        SetReordering(reorder);
        (reorder ? mReordered : mInCallOrder).Frame(state, game);
    }

    void Report(benchmark::State& state, const std::string& scene)
    {
        mInCallOrder.Report(state, (scene + ", batches in call order").c_str(), "in_call_order_");
        mReordered.Report(state, scene.c_str());
    }

    static void SetReordering(bool on)
    {
        if (VT51::TRenderer* renderer = VT51::TRenderer::GetExistingInstance())
            renderer->SetOption(VT51::str("reorder"), VT51::str(on ? "1" : "0"));
    }

private:
    TFrameMeter mInCallOrder;
    TFrameMeter mReordered;
    uint64_t mFrames = 0;
};

// The scene as it stands drawn three times without an update between: in call order, reordered
// and in call order again. What the drawings showed: the pixels of the reordered picture that
// differ from the first (0 when reordering changed nothing a player sees; -1 when the two
// pictures in call order already differ, as when something on the screen moves by itself
// between draws) and the device draws each way took (which shows that they were drawn).
struct TReorderedPicture
{
    long differingPixels = 0;
    uint64_t drawsInCallOrder = 0;
    uint64_t drawsReordered = 0;
};

inline TReorderedPicture DrawReorderedPicture()
{
    const VT51::TRect viewport = VT51::TRenderer::GetExistingInstance()->GetViewport();
    const GLsizei width = viewport.right - viewport.left, height = viewport.bottom - viewport.top;
    VT51::TGlCallCounter device;
    auto picture = [&](bool reorder, uint64_t& draws) {
        TBatchOrderMeters::SetReordering(reorder);
        device.Reset();
        VT51::oxDraw();
        draws = device.Draws();
        std::vector<uint8_t> pixels(size_t(width) * size_t(height) * 4);
        VT51::gGl.ReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
        return pixels;
    };
    TReorderedPicture result;
    uint64_t drawsAgain = 0;
    const std::vector<uint8_t> inOrder = picture(false, result.drawsInCallOrder);
    const std::vector<uint8_t> reordered = picture(true, result.drawsReordered);
    const std::vector<uint8_t> inOrderAgain = picture(false, drawsAgain);
    TBatchOrderMeters::SetReordering(true);
    if (inOrder != inOrderAgain)
    {
        result.differingPixels = -1;
        return result;
    }
    for (size_t i = 0; i < inOrder.size(); i += 4)
        result.differingPixels += std::memcmp(&inOrder[i], &reordered[i], 4) != 0 ? 1 : 0;
    return result;
}

// The reordered picture's differing pixels as a counter and a figure (target 0), beside the
// draws of both pictures.
inline void ReportReorderedPicture(benchmark::State& state, const char* scene)
{
    const TReorderedPicture picture = DrawReorderedPicture();
    state.counters["reordered_pixels_differing"] = double(picture.differingPixels);
    std::printf("figure: %s level frame: pixels that differ with reordered batches %ld (target 0), "
                "the frame drawn in %llu draw calls in call order, %llu reordered\n",
                scene, picture.differingPixels, static_cast<unsigned long long>(picture.drawsInCallOrder),
                static_cast<unsigned long long>(picture.drawsReordered));
}

// The apprentice called again whenever his working time has run out: he stays on duty, idle
// between his errands with working time left.
inline void KeepApprenticeCalled()
{
    TUserData::GetInstance()->mLevelData.mApprenticeActive = true;
}

// What both busy scenes keep on screen beside their kitchens: a star always flying to the top of
// the screen with its trail (a new one each second) and curve-driven jukebox notes (one each half
// second). Starting each allocates (an effect is made), as does each puff of the trail.
class TSceneEffects
{
public:
    static constexpr const char* kStar = "restaurants/common/items/star";

    void Frame()
    {
        if (mFrame % 60 == 0)
            new TFxFlyImage(VT51::str(kStar), VT51::TVec2(200, 640), VT51::TVec2(880, 60), VT51::str(), VT51::str(),
                            nullptr, 0, 0.0f); // the pool owns it
        if (mFrame % 30 == 0)
            new TVLFXNote();
        ++mFrame;
    }

private:
    int mFrame = 0;
};

// One level start per iteration, each in a game of its own: the game brought to its menu with
// the level selected (toLevelSelected(game)), the game window opened (openWindow, a script
// command), then ticked until levelBuilt() holds: the frame in which the level start builds the
// level is also the level's first drawn. Its wall clock is the iteration time (target: under
// 200 ms); counters: its engine CPU, the whole way from the window's opening, the longest frame
// of the fade-in that follows (whatever the level start left for later; wall clock and engine
// CPU, each the longest of any frame), and the teardown: after
// closeWindow (a script command: the way to the main menu) the frame of the fade-out's end, in
// which the game window deletes the level, its wall clock and engine CPU.
template <class TToLevelSelected, class TLevelBuilt>
void MeasureLevelStart(benchmark::State& state, TToLevelSelected toLevelSelected, const char* openWindow,
                       const char* closeWindow, TLevelBuilt levelBuilt)
{
    constexpr int kFadeFrames = 30; // half a second
    double fromOpening = 0.0;
    double buildWall = 0.0;
    double cpu = 0.0;
    double longestAfter = 0.0;
    double longestAfterCpu = 0.0;
    double teardownWall = 0.0;
    double teardownCpu = 0.0;
    for (auto _ : state)
    {
        TGameSession game;
        if (!toLevelSelected(game))
        {
            state.SkipWithError("the game did not reach the main menu");
            break;
        }
        const Clock::time_point opening = Clock::now();
        RunScriptCommand(openWindow);
        // The last tick's wall clock and engine CPU, once the condition holds.
        double frameWall = 0.0;
        double frameCpu = 0.0;
        auto tickUntil = [&](auto condition, bool paced) {
            game.RestartClock();
            while (!condition() && game.InTime())
            {
                if (paced)
                    SDL_Delay(kFrameMs);
                const double cpuBefore = ThreadCpuMs();
                const Clock::time_point before = Clock::now();
                game.Tick();
                frameWall = Ms(Clock::now() - before);
                frameCpu = ThreadCpuMs() - cpuBefore;
            }
            return condition();
        };
        if (!tickUntil(levelBuilt, false))
        {
            state.SkipWithError("the level was not built");
            break;
        }
        fromOpening += Ms(Clock::now() - opening);
        buildWall += frameWall;
        cpu += frameCpu;
        state.SetIterationTime(frameWall / 1e3);
        state.PauseTiming();
        for (int frame = 0; frame < kFadeFrames; ++frame)
        {
            SDL_Delay(kFrameMs);
            const double cpuBefore = ThreadCpuMs();
            const Clock::time_point before = Clock::now();
            game.Tick();
            longestAfter = std::max(longestAfter, Ms(Clock::now() - before));
            longestAfterCpu = std::max(longestAfterCpu, ThreadCpuMs() - cpuBefore);
        }
        RunScriptCommand(closeWindow);
        if (!tickUntil([&] { return !levelBuilt(); }, true))
        {
            state.SkipWithError("the level was not taken down");
            break;
        }
        teardownWall += frameWall;
        teardownCpu += frameCpu;
        state.ResumeTiming();
    }
    const double starts = double(std::max<int64_t>(state.iterations(), 1));
    state.counters["cpu_ms"] = cpu / starts;
    state.counters["from_window_opening_ms"] = fromOpening / starts;
    state.counters["longest_fade_in_frame_ms"] = longestAfter;
    state.counters["longest_fade_in_frame_cpu_ms"] = longestAfterCpu;
    state.counters["teardown_frame_ms"] = teardownWall / starts;
    state.counters["teardown_cpu_ms"] = teardownCpu / starts;
    std::printf("figure: %s: the level's building frame %.0f ms (target < 200), %.0f ms from the window's opening\n",
                openWindow, buildWall / starts, fromOpening / starts);
}

} // namespace game_bench
