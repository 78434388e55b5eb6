// The engine's frame cost on the headless Mesa renderer at 1024 x 768, case by case, so that
// bench/compare.sh can set it beside the same cases written for the yardstick engine in
// bench/love/ and, for the sprites, beside the bare OpenGL ES program in bench/bare_gles/:
//   bench_engine [case [pipelined|finish]]      (no case: every case in both modes)
//   sprites       2000 sprites of 32 x 32 pixels drawn from one page of a texture atlas built from
//                 four sample images by the loader thread
//   manysprites   20000 sprites of 16 x 16 pixels from one texture, overlapping many times over
//   rotated       2000 sprites turning and scaled, from four atlas pages in turn (sprite i from
//                 page i % 4), overlapping their neighbours
//   animated      500 animated sprites of the sample's animated texture (16 x 16 frames) playing
//                 its "cycle" timeline on one game clock
//   particles     1000 live particles of an effect script (the sample spark, growing from 0.4 to 0.9)
//   texts         a dialog panel of 50 text windows drawn by the window manager
//   changingtexts the same dialog with every text changed every frame
//   manytexts     300 text windows in six columns, every text changed every frame
// Frames are timed as support/frame_timing.h describes (both modes, presented every frame); each
// case prints the line frame_timing.h describes, followed by "<n> allocs/frame": the heap
// allocations of a timed frame. Run inside the sample asset folder (make bench does).
// Every case draws as ox/renderer.h gives a frame, setting no viewport or clipping rectangle (the
// text cases' window manager pushes its own); one more frame after the timed ones is read
// back, and a case whose frame covers no pixel is reported and fails the run (exit status 1), as
// its times would be those of drawing nothing. Never fails on timing.
#include "../tests/support/loader_test_context.h"
#include "support/alloc_counter.h"
#include "support/frame_timing.h"

#include "ox/animatedsprite.h"
#include "ox/animatedtexture.h"
#include "ox/assetmanager.h"
#include "ox/clock.h"
#include "ox/drawspec.h"
#include "ox/file.h"
#include "ox/oxentry.h"
#include "ox/oxos.h"
#include "ox/particles.h"
#include "ox/renderer.h"
#include "ox/proxytexture.h"
#include "ox/sprite.h"
#include "ox/text.h"
#include "ox/textureatlas.h"
#include "ox/windowmanager.h"
#include "ox/modalwindow.h"
#include "gles/gl_call_counter.h"
#include "posix/allocator_tuning.h"

#include <GLES/gl.h>
#include <SDL2/SDL.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

using namespace VT51;
using bench::EFrameMode;

constexpr int kWidth = 1024;
constexpr int kHeight = 768;
constexpr int kWarmupFrames = 10;

constexpr float kFrameSeconds = 1.0f / 60.0f; // every frame steps the game by the same time
const TColor kClearColor(bench::kClearRed / 255.0f, bench::kClearGreen / 255.0f, bench::kClearBlue / 255.0f, 1.0f);

int gFrames = 300;
bool gDrewNothing = false;
EFrameMode gMode = EFrameMode::kPipelined;
SDL_Window* gWindow = nullptr;

// The loader thread's shared context and the asset manager that starts the thread; made after
// the main context, ended before the renderer (the loader stops while its context lives).
struct TLoaderSetup
{
    std::unique_ptr<test::TSharedGlLoaderContext> context;
    std::unique_ptr<test::TLoaderContextScope> scope;
    std::unique_ptr<TAssetManager> manager;
};
TLoaderSetup gLoader;

bool MakeContext()
{
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0)
        return false;
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 1);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 16);
    SDL_Window* window = SDL_CreateWindow("bench", 0, 0, kWidth, kHeight, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
    gWindow = window;
    SDL_GLContext context = window ? SDL_GL_CreateContext(window) : nullptr;
    if (!context)
        return false;
    SDL_GL_SetAttribute(SDL_GL_SHARE_WITH_CURRENT_CONTEXT, 1);
    SDL_GLContext shared = SDL_GL_CreateContext(window);
    SDL_GL_SetAttribute(SDL_GL_SHARE_WITH_CURRENT_CONTEXT, 0);
    SDL_GL_MakeCurrent(window, context);
    if (!shared)
        return false;
    SDL_GL_SetSwapInterval(0);
    glViewport(0, 0, kWidth, kHeight);
    TRenderer* renderer = TRenderer::GetInstance();
    renderer->SetOption("width", std::to_string(kWidth).c_str());
    renderer->SetOption("height", std::to_string(kHeight).c_str());
    gLoader.context = std::make_unique<test::TSharedGlLoaderContext>(shared);
    gLoader.scope = std::make_unique<test::TLoaderContextScope>(gLoader.context.get());
    gLoader.manager = std::make_unique<TAssetManager>();
    gLoader.manager->Idle(); // starts the loader thread
    return true;
}

// Warms up, times the frames, counts their heap allocations and the covered pixels of one more
// frame, and prints the case's line. Each frame steps the game by kFrameSeconds.
void Measure(const char* name, const std::function<void()>& frame)
{
    bench::TimeFrames(gWindow, gMode, kWarmupFrames, frame);
    const long allocationsBefore = bench::AllocationCount();
    bench::TCpuTimes cpu;
    const double seconds = bench::TimeFrames(gWindow, gMode, gFrames, frame, &cpu);
    const double allocations = double(bench::AllocationCount() - allocationsBefore) / gFrames;
    const bench::TCoverage coverage =
        bench::DrawAndReadCoverage(gWindow, kWidth, kHeight, (std::string("engine-") + name).c_str(), frame);
    // The device's draw calls of one more frame, outside the timed ones (the counting layer
    // adds a call of its own to each).
    uint64_t draws = 0;
    {
        TGlCallCounter counter;
        bench::TimeFrames(gWindow, gMode, 1, frame);
        draws = counter.Draws();
    }
    char extra[96];
    std::snprintf(extra, sizeof extra, "%.1f allocs/frame %llu draws/frame", allocations,
                  static_cast<unsigned long long>(draws));
    bench::PrintFrameLine("engine", name, gMode, gFrames, seconds, cpu, coverage, extra);
    if (coverage.covered == 0)
    {
        std::fprintf(stderr, "engine %s %s: its last frame covers no pixel\n", name, bench::FrameModeName(gMode));
        gDrewNothing = true;
    }
}

// One 2D pass of the renderer around the drawing: the frame as ox/renderer.h gives it.
void Frame2d(const std::function<void()>& draw)
{
    TRenderer* renderer = TRenderer::GetInstance();
    if (!renderer->BeginDraw())
        return;
    renderer->FillRect(TURect(0, 0, kWidth - 1, kHeight - 1), kClearColor);
    if (renderer->Begin2d())
    {
        draw();
        renderer->End2d();
    }
    renderer->EndDraw(true);
}

void Sprites()
{
    // Four sample images packed into one atlas page; each sprite shows one image through the
    // proxy the atlas registered under the image's name, so all of them draw from the page.
    // Should a proxy be missing the case is not run, rather than timing something else.
    const char* const images[] = {"images/button_up.png", "images/button_over.png", "images/button_down.png",
                                  "images/thumb.png"};
    TTextureAtlasPtr atlas = TTextureAtlas::Create("bench-sprites");
    for (const char* image : images)
        atlas->Add(image);
    atlas->BuildAtlas(true); // waits for the loader thread
    TTextureAtlas::DumpFreedTextures();
    if (atlas->GetStatus() != TAsset::kLoaded || atlas->GetPageCount() != 1)
    {
        std::printf("engine sprites: the atlas of the sample images was not built on one page\n");
        return;
    }
    std::vector<TTexturePtr> proxies;
    for (const char* image : images)
    {
        TTexturePtr proxy = TTexture::Get(image);
        if (!proxy || !proxy->IsKindOf(TProxyTexture::ClassId()))
        {
            std::printf("engine sprites: %s is not drawn from the atlas page\n", image);
            return;
        }
        proxies.push_back(proxy);
    }

    TSpritePtr root = TSprite::Create(0);
    std::vector<TSpritePtr> sprites;
    for (int i = 0; i < 2000; ++i)
    {
        const TTexturePtr& image = proxies[size_t(i) % proxies.size()];
        TSpritePtr sprite = TSprite::Create(0, image);
        // A sprite is drawn about its centre: the cell's top left corner lies at (i % 60 * 17, i / 60 * 22),
        // where the other programs place theirs. Every sprite covers 32 x 32 pixels.
        sprite->mDrawSpec = TDrawSpec(TVec2(float(i % 60) * 17.0f + 16.0f, float(i / 60) * 22.0f + 16.0f));
        sprite->mDrawSpec.mMatrix[0][0] = 32.0f / float(image->GetWidth());
        sprite->mDrawSpec.mMatrix[1][1] = 32.0f / float(image->GetHeight());
        root->AddChild(sprite, true);
        sprites.push_back(sprite);
    }
    root->ResortSprites();
    float t = 0;
    Measure("sprites", [&] {
        t += kFrameSeconds;
        // The sprites move a little every frame, as a game's would.
        for (size_t i = 0; i < sprites.size(); ++i)
            sprites[i]->mDrawSpec.mMatrix[2][0] = float(i % 60) * 17.0f + 16.0f + 4.0f * std::sin(t + float(i));
        Frame2d([&] { root->Draw(TDrawSpec(), -1); });
    });
}

// 20000 sprites of one plain texture (the sample star, drawn at 16 x 16), 125 a row, 8 pixels
// apart and 4.75 rows apart, so each covers parts of its neighbours; they sway every frame.
void ManySprites()
{
    constexpr int kCount = 20000, kPerRow = 125;
    TTexturePtr star = TTexture::Get("sprites/star.png");
    if (!star || star->IsKindOf(TProxyTexture::ClassId()) || star->GetWidth() == 0)
    {
        std::printf("engine manysprites: sprites/star.png did not load as a texture of its own\n");
        return;
    }
    TSpritePtr root = TSprite::Create(0);
    std::vector<TSpritePtr> sprites;
    sprites.reserve(kCount);
    const float scale = 16.0f / float(star->GetWidth());
    for (int i = 0; i < kCount; ++i)
    {
        TSpritePtr sprite = TSprite::Create(0, star);
        sprite->mDrawSpec = TDrawSpec(TVec2(float(i % kPerRow) * 8.0f + 8.0f, float(i / kPerRow) * 4.75f + 8.0f));
        sprite->mDrawSpec.mMatrix[0][0] = scale;
        sprite->mDrawSpec.mMatrix[1][1] = scale;
        root->AddChild(sprite, true);
        sprites.push_back(sprite);
    }
    root->ResortSprites();
    float t = 0;
    Measure("manysprites", [&] {
        t += kFrameSeconds;
        for (size_t i = 0; i < sprites.size(); ++i)
            sprites[i]->mDrawSpec.mMatrix[2][0] = float(i % kPerRow) * 8.0f + 8.0f + 2.0f * std::sin(t + float(i));
        Frame2d([&] { root->Draw(TDrawSpec(), -1); });
    });
}

// 2000 sprites that turn and pulse, each from one of four atlas pages in turn: the case where
// drawing in the calls' order changes page at every sprite. The pages are four atlases of one
// sample image each, built by the loader thread.
void Rotated()
{
    constexpr int kCount = 2000, kPerRow = 50;
    const char* const images[] = {"sprites/coin.png", "sprites/gem_blue.png", "sprites/gem_red.png",
                                  "sprites/star.png"};
    std::vector<TTextureAtlasPtr> atlases;
    std::vector<TTexturePtr> proxies;
    for (const char* image : images)
    {
        TTextureAtlasPtr atlas = TTextureAtlas::Create(str("bench-rotated-") + image);
        atlas->Add(image);
        atlas->BuildAtlas(true);
        TTexturePtr proxy = TTexture::Get(image);
        if (atlas->GetStatus() != TAsset::kLoaded || !proxy || !proxy->IsKindOf(TProxyTexture::ClassId()))
        {
            std::printf("engine rotated: %s is not drawn from an atlas page of its own\n", image);
            return;
        }
        atlases.push_back(atlas);
        proxies.push_back(proxy);
    }
    TTextureAtlas::DumpFreedTextures();
    TSpritePtr root = TSprite::Create(0);
    std::vector<TSpritePtr> sprites;
    for (int i = 0; i < kCount; ++i)
    {
        TSpritePtr sprite = TSprite::Create(0, proxies[size_t(i) % proxies.size()]);
        root->AddChild(sprite, true);
        sprites.push_back(sprite);
    }
    root->ResortSprites();
    float t = 0;
    Measure("rotated", [&] {
        t += kFrameSeconds;
        for (size_t i = 0; i < sprites.size(); ++i)
        {
            const float scale = 0.75f + 0.5f * std::sin(t + float(i) * 0.37f);
            TDrawSpec& spec = sprites[i]->mDrawSpec;
            spec = TDrawSpec(TVec2(float(i % kPerRow) * 20.0f + 12.0f, float(i / kPerRow) * 19.0f + 12.0f));
            spec.mMatrix.Scale(scale);
            spec.mMatrix.Rotate(t + float(i) * 0.1f);
        }
        Frame2d([&] { root->Draw(TDrawSpec(), -1); });
    });
}

void Animated()
{
    TAnimatedTexturePtr signal = TAnimatedTexture::Get("anims/signal.xml", true);
    if (!signal || signal->GetNumFrames() <= 0)
    {
        std::printf("engine animated: the sample animation anims/signal.xml did not load\n");
        return;
    }
    // One game clock, stepped by the frame's seconds so every run plays the same frames.
    TClockPtr clock = TClock::Create();
    TSpritePtr root = TSprite::Create(0);
    for (int i = 0; i < 500; ++i)
    {
        TAnimatedSpritePtr sprite = TAnimatedSprite::Create(0);
        sprite->SetTexture(signal);
        sprite->SetClock(clock);
        sprite->Play("cycle");
        sprite->mDrawSpec = TDrawSpec(TVec2(float(i % 40) * 25.0f + 16.0f, float(i / 40) * 55.0f + 16.0f));
        root->AddChild(sprite, true);
    }
    root->ResortSprites();
    float t = 0;
    Measure("animated", [&] {
        t += kFrameSeconds;
        clock->SetTime(uint32_t(t * 1000.0f));
        Frame2d([&] { root->Draw(TDrawSpec(), -1); });
    });
}

// A continuous fountain holding 1000 particles: each lives one second and 1000 are made per second;
// a particle grows from 0.4 to 0.9 of the spark's size and fades out over its life, as the
// yardstick's particles do.
const char* const kFountain = R"lua(
SetTexture("fx/spark.png")
SetBlendMode(kBlendAdditiveAlpha)
pVelocity = Allocate(2)
pLife = Allocate(1)
pPosition:Init(Vec2(0, 0))
pVelocity:Init(f2dRadius(fRange(60, 140)))
pLife:Init(1)
pScale:Init(0.4)
pColor:Init(Color(1, 0.9, 0.5, 1))
pPosition:Anim(pPosition + fTimeScale(pVelocity))
pLife:Anim(pLife - fTimeScale(1))
pScale:Anim(pScale + fTimeScale(0.5))
pColor:Anim(fAlpha(pColor, pLife))
Anim(fExpire(fLess(pLife, 0)))
SetNumParticles(1000)
local generator = NewParticleGenerator()
function Update(seconds)
  CreateParticles(generator(1000, seconds * 1000))
end
)lua";

void Particles()
{
    TLuaParticleSystem fountain(nullptr);
    if (!fountain.Load(kFountain))
    {
        std::printf("engine particles: the effect script did not load\n");
        return;
    }
    for (int i = 0; i < 90; ++i)
        fountain.Update(16); // fill the pool
    Measure("particles", [&] {
        fountain.Update(int(kFrameSeconds * 1000.0f + 0.5f));
        Frame2d([&] { fountain.Draw(TVec3(kWidth / 2.0f, kHeight / 2.0f, 0.0f)); });
    });
    std::printf("engine particles: %u live at the end\n", fountain.GetParticleCount());
}

// A window that fills its rectangle with one colour: the dialog's backdrop (the frame's clear) and
// its panel, so the text cases cover the same pixels as the yardstick's.
class TFillWindow : public TWindow
{
public:
    explicit TFillWindow(const TColor& color) : mColor(color) {}
    void Draw() override
    {
        TRenderer::GetInstance()->FillRect(TURect(0, 0, GetWindowWidth() - 1, GetWindowHeight() - 1), mColor);
    }

private:
    TColor mColor;
};

void Place(TWindow* parent, TWindow* child, const TRect& rect)
{
    parent->AdoptChild(child, true);
    child->SetWindowPos(rect.left, rect.top);
    child->SetWindowSize(unsigned(rect.Width()), unsigned(rect.Height()));
}

// A dialog of text windows in DejaVu Sans at 14 on a panel, drawn by the window manager, in
// columns of 50 lines: one column of 50 long lines, or six columns of 300 short ones. With
// changing, every text shows a new score every frame (the same number of glyphs each time).
struct TTextDialog
{
    int columns;
    bool changing;
};

void Texts(const char* name, const TTextDialog& layout)
{
    constexpr int kRows = 50;
    const int lines = kRows * layout.columns;
    const bool wide = layout.columns == 1;
    const int columnWidth = wide ? 800 : 134;
    TWindowManager manager;
    auto* screen = new TScreen;
    manager.SetScreen(screen);
    screen->SetWindowSize(kWidth, kHeight);
    auto* dialog = new TModalWindow;
    manager.PushModal(dialog);
    dialog->SetWindowSize(kWidth, kHeight);
    Place(dialog, new TFillWindow(kClearColor), TRect(0, 0, kWidth, kHeight));
    auto* panel = new TFillWindow(TColor(230 / 255.0f, 217 / 255.0f, 191 / 255.0f, 1.0f));
    Place(dialog, panel, TRect(100, 20, 924, 748));
    const TColor ink(0x2a / 255.0f, 0x1e / 255.0f, 0x3c / 255.0f, 1.0f);
    std::vector<TText*> texts;
    char line[64];
    auto lineText = [&](int i, int frame) {
        if (!wide)
            std::snprintf(line, sizeof line, "%3d: %07d", i + 1, (frame * 7919 + i * 104729) % 10000000);
        else if (frame == 0)
            std::snprintf(line, sizeof line, "Text window number %d: the quick brown fox", i + 1);
        else
            std::snprintf(line, sizeof line, "Text window number %2d: the score is %07d", i + 1,
                          (frame * 7919 + i * 104729) % 10000000);
        return line;
    };
    for (int i = 0; i < lines; ++i)
    {
        auto* text = new TText;
        const int left = 20 + i / kRows * columnWidth, top = 6 + i % kRows * 14;
        const int width = columnWidth - 20;
        Place(panel, text, TRect(left, top, left + width, top + 16));
        text->Create(lineText(i, 0), unsigned(width), 16, 0, "__DEFAULT", 14, ink);
        texts.push_back(text);
    }
    int frame = 0;
    Measure(name, [&] {
        if (layout.changing)
        {
            ++frame;
            // Written into each text's own storage, as a game shows a score that changes every
            // frame: no text object is made for it.
            for (int i = 0; i < lines; ++i)
                texts[size_t(i)]->AssignText(lineText(i, frame));
        }
        manager.Update(kFrameSeconds);
        manager.DrawStack();
    });
    manager.BeginShutdown();
}

} // namespace

int main(int argc, char** argv)
{
    VT51::oxSetThreadId(); // the main thread is engine thread 0, as in the program
    gFrames = bench::FramesFromEnvironment(gFrames);
    const std::string only = argc > 1 ? argv[1] : "";
    std::vector<EFrameMode> modes = {EFrameMode::kPipelined, EFrameMode::kFinish};
    if (argc > 2)
    {
        if (!bench::ParseFrameMode(argv[2], &gMode))
        {
            std::printf("usage: bench_engine [case [pipelined|finish]]\n");
            return 2;
        }
        modes = {gMode};
    }
    // The allocator keeps freed memory as the program's start-up sets it, so the driver's
    // per-frame buffers cost what they cost in the game.
    KeepFreedMemoryForReuse();
    // The sample folder's files by their resource names, as the program finds them.
    oxPlatformEarlySetup();
    TFile::ScanForResources();
    if (!MakeContext())
    {
        std::printf("engine: no OpenGL ES context\n");
        return 1;
    }
    const std::pair<const char*, std::function<void()>> cases[] = {
        {"sprites", Sprites},
        {"manysprites", ManySprites},
        {"rotated", Rotated},
        {"animated", Animated},
        {"particles", Particles},
        {"texts",
         [] {
             Texts("texts", {1, false});
         }},
        {"changingtexts",
         [] {
             Texts("changingtexts", {1, true});
         }},
        {"manytexts",
         [] {
             Texts("manytexts", {6, true});
         }},
    };
    bool known = only.empty();
    for (EFrameMode mode : modes)
    {
        gMode = mode;
        for (const auto& [name, run] : cases)
            if (only.empty() || only == name)
            {
                known = true;
                run();
            }
    }
    if (!known)
        std::printf("engine: unknown case %s\n", only.c_str());
    gLoader.manager.reset(); // stops the loader thread while its context lives
    gLoader.scope.reset();
    gLoader.context.reset();
    TRenderer::ShutDown();
    if (!known)
        return 2;
    return gDrewNothing ? 1 : 0;
}
