#pragma once
// Frame timing and pixel coverage shared by the engine benchmark and the bare OpenGL ES program,
// so that both (and the yardstick engine's script in bench/love/, which follows the same rules)
// measure alike:
//   - a frame is drawn, then finished (finish mode only), then presented with SDL_GL_SwapWindow;
//   - pipelined mode lets the driver queue frames and finishes once after the last timed frame,
//     so all the queued work still lies inside the measured time;
//   - after the timed frames one more frame is drawn and read back, and the pixels that differ
//     from the clear colour are counted, to check that the programs draw the same pixels.
// Plain SDL and OpenGL ES 1.1: nothing of the engine.
#include <cstdint>
#include <functional>

struct SDL_Window;

namespace VT51::bench {

enum class EFrameMode
{
    kPipelined,
    kFinish
};

// "pipelined" or "finish"; false (mode unchanged) for anything else.
bool ParseFrameMode(const char* text, EFrameMode* mode);
const char* FrameModeName(EFrameMode mode);

// The clear colour of every program, as bytes so that a pixel left by the clear compares exactly.
constexpr uint8_t kClearRed = 26, kClearGreen = 26, kClearBlue = 51;

// What one read-back frame shows: the pixels that are not the clear colour, and the mean of all
// colour channels (0 to 255), which tells apart pictures that cover the same pixels differently.
struct TCoverage
{
    long covered = 0;
    double mean = 0.0;
};

// Reads back the current colour buffer (width x height); with OX_BENCH_CAPTURE set to a folder,
// also writes it there as "<name>.ppm" to be looked at.
TCoverage ReadCoverage(int width, int height, const char* name);

// CPU seconds spent over some frames: by the drawing thread alone (the program's own work and the
// driver's work on that thread), and by every thread of the program (the driver's rasteriser
// threads included: all the work the frames made). A busy machine changes both far less than the
// elapsed time.
struct TCpuTimes
{
    double thread = 0.0;
    double process = 0.0;
};

// Draws and times frames (draw, finish in finish mode, present), work queued before excluded and
// work queued by them included; answers seconds. A warm-up is a call whose answer is dropped.
// With cpu, also the CPU times over the frames.
double TimeFrames(SDL_Window* window, EFrameMode mode, int frames, const std::function<void()>& draw,
                  TCpuTimes* cpu = nullptr);

// Draws one more frame and reads it back (ReadCoverage) before presenting it.
TCoverage DrawAndReadCoverage(SDL_Window* window, int width, int height, const char* name,
                              const std::function<void()>& draw);

// Prints the line bench/compare.sh reads:
//   "<program> <case> <mode> <fps> fps <ms> ms/frame <covered> covered <mean> mean
//    <thread> cpu-ms/frame <all> all-cpu-ms/frame[ <extra>]"
// (the CPU milliseconds a frame of the drawing thread and of every thread, from TimeFrames).
void PrintFrameLine(const char* program, const char* caseName, EFrameMode mode, int frames, double seconds,
                    const TCpuTimes& cpu, const TCoverage& coverage, const char* extra = nullptr);

// The frame count from OX_BENCH_FRAMES (at least 1), or fallback.
int FramesFromEnvironment(int fallback);

} // namespace VT51::bench
