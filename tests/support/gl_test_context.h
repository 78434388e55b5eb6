#pragma once
// A headless OpenGL ES 1.1 context for drawing tests: SDL's offscreen video driver with
// Mesa's software rasteriser. Tests draw for real and read the pixels back.
#include <cstdint>
#include <string>
#include <vector>

struct SDL_Window;

namespace VT51::test {

class GlTestContext
{
public:
    // Creates a hidden window of the given size with an ES 1.1 context made current on
    // this thread. Check Valid(): a machine without a GL driver gives an invalid context.
    GlTestContext(int width = 256, int height = 256);
    ~GlTestContext();
    GlTestContext(const GlTestContext&) = delete;
    GlTestContext& operator=(const GlTestContext&) = delete;

    bool Valid() const { return mContext != nullptr; }
    int Width() const { return mWidth; }
    int Height() const { return mHeight; }
    SDL_Window* Window() const { return mWindow; }
    void* Context() const { return mContext; }

    // Makes a second context that shares objects with this one (for loader-thread tests).
    // The caller makes it current on its own thread and deletes it with DeleteSharedContext.
    void* CreateSharedContext();
    void MakeCurrent(void* context);
    void DeleteSharedContext(void* context);

    // Pixels of the current framebuffer, rows top first, 4 bytes each in RGBA order.
    std::vector<uint8_t> ReadPixelsRGBA() const;
    // The pixel at (x, y), y counted from the top, as 0xAARRGGBB.
    uint32_t PixelAt(int x, int y) const;

private:
    SDL_Window* mWindow = nullptr;
    void* mContext = nullptr;
    int mWidth = 0;
    int mHeight = 0;
};

// Writes RGBA pixels (rows top first) as a PNG file; answers false on failure.
bool SavePng(const std::string& path, const std::vector<uint8_t>& rgba, int width, int height);

// Folder where drawing tests leave their pictures for a person to look at
// (OX_TEST_OUTPUT_DIR, else "test-output" in the build folder); created on demand.
std::string TestOutputDir();

} // namespace VT51::test
