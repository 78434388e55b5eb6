// The engine benchmark's sprite cases written directly on SDL2 and OpenGL ES 1.1, with no engine
// code: the floor the engine's sprite drawing is measured against.
//   bench_bare_gles [sprites|manysprites|startup] [pipelined|finish]   (run inside the sample asset folder)
// sprites: the same four sample images packed into one atlas texture, 2000 sprites of 32 x 32
// pixels; manysprites: 20000 sprites of 16 x 16 pixels from the sample star's texture. Both at the
// engine cases' positions (moving the same way every frame), alpha blending, linear filtering;
// one vertex array of 4 vertices a sprite with shared indices, one draw call a frame (two for
// manysprites: 16-bit indices address 16384 sprites at most).
// "startup" draws one frame of sprites and ends, to be timed from outside.
#include "support/frame_timing.h"

#include <GLES/gl.h>
#include <SDL2/SDL.h>
#include <png.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

namespace {

using namespace VT51::bench;

constexpr int kWidth = 1024;
constexpr int kHeight = 768;
constexpr int kAtlasSize = 256;
constexpr int kWarmupFrames = 10;

// Where one image lies in the atlas, in texture coordinates.
struct TCell
{
    float u0, v0, u1, v1;
};

// A case's images, stacked top to bottom in one RGBA atlas texture; false (with a line) when one
// does not read or the stack does not fit.
bool LoadAtlas(const std::vector<const char*>& files, std::vector<TCell>* cells)
{
    std::vector<uint8_t> atlas(size_t(kAtlasSize) * kAtlasSize * 4, 0);
    int top = 0;
    for (const char* file : files)
    {
        png_image image;
        std::memset(&image, 0, sizeof image);
        image.version = PNG_IMAGE_VERSION;
        if (!png_image_begin_read_from_file(&image, file))
        {
            std::printf("bare: cannot read %s\n", file);
            return false;
        }
        image.format = PNG_FORMAT_RGBA;
        std::vector<uint8_t> pixels(PNG_IMAGE_SIZE(image));
        const int width = int(image.width), height = int(image.height);
        if (width > kAtlasSize || top + height > kAtlasSize ||
            !png_image_finish_read(&image, nullptr, pixels.data(), 0, nullptr))
        {
            png_image_free(&image);
            std::printf("bare: %s does not fit the atlas or does not decode\n", file);
            return false;
        }
        for (int y = 0; y < height; ++y)
            std::memcpy(&atlas[(size_t(top + y) * kAtlasSize) * 4], &pixels[size_t(y) * width * 4], size_t(width) * 4);
        const float scale = 1.0f / kAtlasSize;
        cells->push_back({0.0f, float(top) * scale, float(width) * scale, float(top + height) * scale});
        top += height;
    }
    GLuint texture = 0;
    glGenTextures(1, &texture);
    glBindTexture(GL_TEXTURE_2D, texture);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, kAtlasSize, kAtlasSize, 0, GL_RGBA, GL_UNSIGNED_BYTE, atlas.data());
    return true;
}

SDL_Window* MakeWindow()
{
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0)
        return nullptr;
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 1);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 16);
    SDL_Window* window = SDL_CreateWindow("bare", 0, 0, kWidth, kHeight, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
    if (!window || !SDL_GL_CreateContext(window))
        return nullptr;
    SDL_GL_SetSwapInterval(0);
    return window;
}

// Pixel coordinates with the origin at the top left, textures modulated by white, alpha blending.
void SetUpState()
{
    glViewport(0, 0, kWidth, kHeight);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    glOrthof(0.0f, float(kWidth), float(kHeight), 0.0f, -1.0f, 1.0f);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    glDisable(GL_DEPTH_TEST);
    glEnable(GL_TEXTURE_2D);
    glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_MODULATE);
    glColor4f(1.0f, 1.0f, 1.0f, 1.0f);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glClearColor(kClearRed / 255.0f, kClearGreen / 255.0f, kClearBlue / 255.0f, 1.0f);
    glEnableClientState(GL_VERTEX_ARRAY);
    glEnableClientState(GL_TEXTURE_COORD_ARRAY);
}

// Where a case's sprites lie: count sprites of size x size pixels, perRow a row, dx and dy apart,
// swaying sway pixels left and right; sprite i shows image i % images.
struct TFieldLayout
{
    const char* name;
    std::vector<const char*> images;
    int count, perRow;
    float dx, dy, size, sway;
};

const TFieldLayout kLayouts[] = {
    {"sprites",
     {"images/button_up.png", "images/button_over.png", "images/button_down.png", "images/thumb.png"},
     2000,
     60,
     17.0f,
     22.0f,
     32.0f,
     4.0f},
    {"manysprites", {"sprites/star.png"}, 20000, 125, 8.0f, 4.75f, 16.0f, 2.0f},
};

// The quads of 4 vertices (x, y, u, v) and their shared indices, filled once; each frame only
// moves the x coordinates.
class TSpriteField
{
public:
    // Sprites a draw call can address with 16-bit indices.
    static constexpr int kSpritesPerDraw = 16384;

    TSpriteField(const TFieldLayout& layout, const std::vector<TCell>& cells)
        : mLayout(layout), mVertices(size_t(layout.count) * 16),
          mIndices(size_t(std::min(layout.count, kSpritesPerDraw)) * 6)
    {
        const float s = layout.size;
        for (int i = 0; i < layout.count; ++i)
        {
            const TCell& cell = cells[size_t(i) % cells.size()];
            const float y = float(i / layout.perRow) * layout.dy;
            float* v = &mVertices[size_t(i) * 16];
            const float corners[4][4] = {{0, y, cell.u0, cell.v0},
                                         {s, y, cell.u1, cell.v0},
                                         {0, y + s, cell.u0, cell.v1},
                                         {s, y + s, cell.u1, cell.v1}};
            std::memcpy(v, corners, sizeof corners);
        }
        for (size_t q = 0; q < mIndices.size() / 6; ++q)
        {
            const auto first = GLushort(q * 4);
            const GLushort quad[6] = {first,
                                      GLushort(first + 1),
                                      GLushort(first + 2),
                                      GLushort(first + 2),
                                      GLushort(first + 1),
                                      GLushort(first + 3)};
            std::memcpy(&mIndices[q * 6], quad, sizeof quad);
        }
    }

    void Draw()
    {
        mTime += 1.0f / 60.0f;
        for (int i = 0; i < mLayout.count; ++i)
        {
            const float x = float(i % mLayout.perRow) * mLayout.dx + mLayout.sway * std::sin(mTime + float(i));
            float* v = &mVertices[size_t(i) * 16];
            v[0] = x;
            v[4] = x + mLayout.size;
            v[8] = x;
            v[12] = x + mLayout.size;
        }
        glClear(GL_COLOR_BUFFER_BIT);
        for (int first = 0; first < mLayout.count; first += kSpritesPerDraw)
        {
            const float* vertices = mVertices.data() + size_t(first) * 16;
            glVertexPointer(2, GL_FLOAT, 4 * sizeof(float), vertices);
            glTexCoordPointer(2, GL_FLOAT, 4 * sizeof(float), vertices + 2);
            glDrawElements(GL_TRIANGLES, GLsizei(std::min(mLayout.count - first, kSpritesPerDraw) * 6),
                           GL_UNSIGNED_SHORT, mIndices.data());
        }
        // The frame goes to the driver as it is presented, as a window's buffer swap sends it and
        // as the engine and the yardstick engine do. The offscreen surface's swap sends nothing:
        // without this the driver keeps every frame queued in memory (about 0.7 MB more a
        // frame, 1 GB after 1,200 frames) and draws them in large batches no program showing its
        // frames could use.
        glFlush();
    }

private:
    const TFieldLayout& mLayout;
    std::vector<float> mVertices;
    std::vector<GLushort> mIndices;
    float mTime = 0.0f;
};

} // namespace

int main(int argc, char** argv)
{
    const std::string caseName = argc > 1 ? argv[1] : "sprites";
    EFrameMode mode = EFrameMode::kPipelined;
    const TFieldLayout* layout = caseName == "startup" ? &kLayouts[0] : nullptr;
    for (const TFieldLayout& known : kLayouts)
        if (caseName == known.name)
            layout = &known;
    if (!layout || (argc > 2 && !ParseFrameMode(argv[2], &mode)))
    {
        std::printf("usage: bench_bare_gles [sprites|manysprites|startup] [pipelined|finish]\n");
        return 2;
    }
    SDL_Window* window = MakeWindow();
    if (!window)
    {
        std::printf("bare: no OpenGL ES 1.1 context: %s\n", SDL_GetError());
        return 1;
    }
    std::vector<TCell> cells;
    if (!LoadAtlas(layout->images, &cells))
        return 1;
    SetUpState();
    TSpriteField field(*layout, cells);
    if (caseName == "startup")
    {
        field.Draw();
        glFinish();
        SDL_GL_SwapWindow(window);
        return 0;
    }
    const int frames = FramesFromEnvironment(300);
    TimeFrames(window, mode, kWarmupFrames, [&] { field.Draw(); });
    TCpuTimes cpu;
    const double seconds = TimeFrames(
        window, mode, frames, [&] { field.Draw(); }, &cpu);
    const TCoverage coverage =
        DrawAndReadCoverage(window, kWidth, kHeight, ("bare-" + caseName).c_str(), [&] { field.Draw(); });
    PrintFrameLine("bare", caseName.c_str(), mode, frames, seconds, cpu, coverage);
    return 0;
}
