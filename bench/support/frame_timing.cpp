/*
 * Measures how long a batch of frames takes and checks by read-back what the frames put on the
 * screen. A run takes its mode and frame count from text, times the batch in TimeFrames, draws one
 * further frame through DrawAndReadCoverage, and hands both results to PrintFrameLine. The drawing
 * functions share the OpenGL ES context, which must be current on the calling thread. Pixels are
 * read only after the clock has stopped, so the read-back costs the timed frames nothing.
 */
#include "frame_timing.h"

#include <GLES/gl.h>
#include <SDL2/SDL.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <string>
#include <vector>

namespace VT51::bench {

bool ParseFrameMode(const char* text, EFrameMode* mode)
{
    if (!text)
        return false;
    if (std::strcmp(text, "pipelined") == 0)
        *mode = EFrameMode::kPipelined;
    else if (std::strcmp(text, "finish") == 0)
        *mode = EFrameMode::kFinish;
    else
        return false;
    return true;
}

const char* FrameModeName(EFrameMode mode)
{
    return mode == EFrameMode::kFinish ? "finish" : "pipelined";
}

namespace {

// A binary PPM, top row first (the read-back rows start at the bottom).
void WritePpm(const std::string& path, const std::vector<uint8_t>& rgba, int width, int height)
{
    FILE* file = std::fopen(path.c_str(), "wb");
    // A folder that does not exist ends here: the picture is skipped silently and the coverage is
    // still returned.
    if (!file)
        return;
    std::fprintf(file, "P6\n%d %d\n255\n", width, height);
    std::vector<uint8_t> row(size_t(width) * 3);
    for (int y = height - 1; y >= 0; --y)
    {
        const uint8_t* source = &rgba[size_t(y) * size_t(width) * 4];
        for (int x = 0; x < width; ++x)
            std::memcpy(&row[size_t(x) * 3], source + size_t(x) * 4, 3);
        std::fwrite(row.data(), 1, row.size(), file);
    }
    std::fclose(file);
}

double CpuSeconds(clockid_t clock)
{
    timespec now{};
    clock_gettime(clock, &now);
    return double(now.tv_sec) + double(now.tv_nsec) * 1e-9;
}

TCpuTimes CpuTimesNow()
{
    // The first clock counts the calling thread only, so both ends of a span must be read on the
    // thread that draws.
    return {CpuSeconds(CLOCK_THREAD_CPUTIME_ID), CpuSeconds(CLOCK_PROCESS_CPUTIME_ID)};
}

} // namespace

TCoverage ReadCoverage(int width, int height, const char* name)
{
    std::vector<uint8_t> pixels(size_t(width) * size_t(height) * 4);
    // Rows of four-byte pixels always end on a multiple of 4, so no padding is added and the
    // buffer size fits exactly.
    glPixelStorei(GL_PACK_ALIGNMENT, 4);
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    TCoverage coverage;
    double sum = 0.0;
    for (size_t i = 0; i < pixels.size(); i += 4)
    {
        if (pixels[i] != kClearRed || pixels[i + 1] != kClearGreen || pixels[i + 2] != kClearBlue)
            ++coverage.covered;
        sum += pixels[i] + pixels[i + 1] + pixels[i + 2];
    }
    // A frame of nothing but clear colour gives (26 + 26 + 51) / 3 = 34.33, not 0.
    coverage.mean = sum / (3.0 * width * height);
    if (const char* folder = std::getenv("OX_BENCH_CAPTURE"))
        WritePpm(std::string(folder) + "/" + name + ".ppm", pixels, width, height);
    return coverage;
}

double TimeFrames(SDL_Window* window, EFrameMode mode, int frames, const std::function<void()>& draw, TCpuTimes* cpu)
{
    glFinish();
    const TCpuTimes cpuStart = CpuTimesNow();
    const auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < frames; ++i)
    {
        draw();
        if (mode == EFrameMode::kFinish)
            glFinish();
        SDL_GL_SwapWindow(window);
    }
    glFinish();
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    if (cpu)
    {
        const TCpuTimes cpuEnd = CpuTimesNow();
        *cpu = {cpuEnd.thread - cpuStart.thread, cpuEnd.process - cpuStart.process};
    }
    return seconds;
}

TCoverage DrawAndReadCoverage(SDL_Window* window, int width, int height, const char* name,
                              const std::function<void()>& draw)
{
    draw();
    // Read before the swap, since the back buffer's contents are undefined once it has been
    // presented.
    const TCoverage coverage = ReadCoverage(width, height, name);
    SDL_GL_SwapWindow(window);
    return coverage;
}

void PrintFrameLine(const char* program, const char* caseName, EFrameMode mode, int frames, double seconds,
                    const TCpuTimes& cpu, const TCoverage& coverage, const char* extra)
{
    // 120 frames in 2 seconds print as 60.0 fps and 16.667 ms/frame.
    std::printf("%s %s %s %.1f fps %.3f ms/frame %ld covered %.2f mean %.3f cpu-ms/frame %.3f all-cpu-ms/frame%s%s\n",
                program, caseName, FrameModeName(mode), frames / seconds, seconds * 1000.0 / frames, coverage.covered,
                coverage.mean, cpu.thread * 1000.0 / frames, cpu.process * 1000.0 / frames, extra ? " " : "",
                extra ? extra : "");
    std::fflush(stdout);
}

int FramesFromEnvironment(int fallback)
{
    const char* text = std::getenv("OX_BENCH_FRAMES");
    // Text that is not a number parses as 0 and so gives 1 frame; the fallback applies only when
    // the variable is unset.
    return text ? std::max(1, std::atoi(text)) : fallback;
}

} // namespace VT51::bench
