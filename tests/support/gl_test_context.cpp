#include "support/gl_test_context.h"

#include "sdl/gl_driver.h"
#include "support/gl_fresh_state.h"

#include <GLES/gl.h>
#include <SDL2/SDL.h>
#include <png.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>

namespace VT51::test {

namespace {

// Making a context and its window is most of what a short drawing test costs (the driver and the
// sanitizer clear fresh memory for each), so a context that is done with waits for the next test
// of its size, put back into a new context's state. One of each of the last two sizes waits.
struct TSpareContext
{
    SDL_Window* window = nullptr;
    void* context = nullptr;

    bool HasSize(int width, int height) const
    {
        int windowWidth = 0, windowHeight = 0;
        if (context)
            SDL_GetWindowSize(window, &windowWidth, &windowHeight);
        return context && windowWidth == width && windowHeight == height;
    }
};
TSpareContext sSpares[2]; // the newer last

void DestroySpare(TSpareContext& spare)
{
    if (!spare.context)
        return;
    SDL_GL_DeleteContext(spare.context);
    SDL_DestroyWindow(spare.window);
    spare = TSpareContext();
}

// A spare of the size made current on this thread, or false.
bool TakeSpare(int width, int height, SDL_Window*& window, void*& context)
{
    for (TSpareContext& spare : sSpares)
    {
        if (!spare.HasSize(width, height))
            continue;
        if (SDL_GL_MakeCurrent(spare.window, spare.context) != 0)
        {
            DestroySpare(spare);
            return false;
        }
        window = spare.window;
        context = spare.context;
        spare = TSpareContext();
        return true;
    }
    return false;
}

// Keeps the context for a later test as the newer spare; a spare of its size, or else the
// older one, goes.
void KeepSpare(SDL_Window* window, void* context)
{
    int width = 0, height = 0;
    SDL_GetWindowSize(window, &width, &height);
    TSpareContext& older = sSpares[0];
    TSpareContext& newer = sSpares[1];
    if (newer.HasSize(width, height))
    {
        DestroySpare(newer);
    }
    else
    {
        DestroySpare(older);
        older = newer;
    }
    newer = TSpareContext{window, context};
}

} // namespace

GlTestContext::GlTestContext(int width, int height) : mWidth(width), mHeight(height)
{
    if (!SDL_WasInit(SDL_INIT_VIDEO))
    {
        if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0)
        {
            std::fprintf(stderr, "GlTestContext: SDL video: %s\n", SDL_GetError());
            return;
        }
        // One extra reference keeps the GL driver loaded for the life of the process: SDL
        // unloads it with the last GL window, after which the leak checker can no longer tell
        // the driver's own allocations (suppressed) from ours.
        SDL_GL_LoadLibrary(nullptr);
    }
    if (TakeSpare(width, height, mWindow, mContext))
    {
        ResetToFreshContextState(width, height);
        return;
    }
    SetEsContextAttributes(false);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 16);
    mWindow = SDL_CreateWindow("test", 0, 0, width, height, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
    if (!mWindow)
    {
        std::fprintf(stderr, "GlTestContext: window: %s\n", SDL_GetError());
        return;
    }
    mContext = SDL_GL_CreateContext(mWindow);
    if (!mContext)
    {
        std::fprintf(stderr, "GlTestContext: context: %s\n", SDL_GetError());
        return;
    }
    SDL_GL_MakeCurrent(mWindow, mContext);
    glViewport(0, 0, width, height);
}

GlTestContext::~GlTestContext()
{
    if (mContext)
    {
        SDL_GL_MakeCurrent(mWindow, nullptr);
        KeepSpare(mWindow, mContext);
    }
    else if (mWindow)
    {
        SDL_DestroyWindow(mWindow);
    }
    // SDL's video stays initialised for the life of the test process: quitting it unloads
    // the GL driver, after which the leak checker can no longer tell driver allocations
    // (suppressed) from ours.
}

void* GlTestContext::CreateSharedContext()
{
    if (!mContext)
        return nullptr;
    SDL_GL_MakeCurrent(mWindow, mContext);
    SDL_GL_SetAttribute(SDL_GL_SHARE_WITH_CURRENT_CONTEXT, 1);
    void* shared = SDL_GL_CreateContext(mWindow);
    SDL_GL_SetAttribute(SDL_GL_SHARE_WITH_CURRENT_CONTEXT, 0);
    // Creating a context makes it current: give this thread its own context back.
    SDL_GL_MakeCurrent(mWindow, mContext);
    return shared;
}

void GlTestContext::MakeCurrent(void* context)
{
    SDL_GL_MakeCurrent(mWindow, context);
}

void GlTestContext::DeleteSharedContext(void* context)
{
    if (context)
        SDL_GL_DeleteContext(context);
}

std::vector<uint8_t> GlTestContext::ReadPixelsRGBA() const
{
    std::vector<uint8_t> pixels(size_t(mWidth) * mHeight * 4);
    if (!mContext)
        return pixels;
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, mWidth, mHeight, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    // GL's rows run bottom first; turn them so row 0 is the top of the picture.
    const size_t stride = size_t(mWidth) * 4;
    for (int y = 0; y < mHeight / 2; ++y)
        std::swap_ranges(pixels.begin() + y * stride, pixels.begin() + (y + 1) * stride,
                         pixels.begin() + (mHeight - 1 - y) * stride);
    return pixels;
}

uint32_t GlTestContext::PixelAt(int x, int y) const
{
    uint8_t p[4] = {0, 0, 0, 0};
    if (mContext)
    {
        glPixelStorei(GL_PACK_ALIGNMENT, 1);
        glReadPixels(x, mHeight - 1 - y, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, p);
    }
    return (uint32_t(p[3]) << 24) | (uint32_t(p[0]) << 16) | (uint32_t(p[1]) << 8) | p[2];
}

bool SavePng(const std::string& path, const std::vector<uint8_t>& rgba, int width, int height)
{
    if (rgba.size() < size_t(width) * height * 4)
        return false;
    FILE* file = std::fopen(path.c_str(), "wb");
    if (!file)
        return false;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    bool ok = false;
    if (png && info && setjmp(png_jmpbuf(png)) == 0)
    {
        png_init_io(png, file);
        png_set_IHDR(png, info, width, height, 8, PNG_COLOR_TYPE_RGBA, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
                     PNG_FILTER_TYPE_DEFAULT);
        png_write_info(png, info);
        for (int y = 0; y < height; ++y)
            png_write_row(png, const_cast<png_bytep>(rgba.data() + size_t(y) * width * 4));
        png_write_end(png, nullptr);
        ok = true;
    }
    png_destroy_write_struct(&png, &info);
    std::fclose(file);
    return ok;
}

std::string TestOutputDir()
{
    const char* env = std::getenv("OX_TEST_OUTPUT_DIR");
    std::filesystem::path dir = env && *env ? env : OX_TEST_OUTPUT_DIR_DEFAULT;
    std::error_code ec;
    std::filesystem::create_directories(dir, ec);
    return dir.string();
}

} // namespace VT51::test
