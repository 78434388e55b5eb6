// The engine's frame cost on the headless Mesa renderer at 1024 x 768, case by case, printed as
// one line each ("engine <case> <fps> fps <ms> ms/frame") so that bench/compare.sh can set them
// beside the same cases written for the yardstick engine in bench/love/:
//   sprites    2000 sprites drawn from one page of a texture atlas built from four sample images
//              by the loader thread
//   animated   500 animated sprites of the sample's animated texture playing its "cycle" timeline
//              on one game clock
//   particles  1000 live particles of an effect script
//   texts      a dialog of 50 text windows drawn by the window manager
// Run inside the sample asset folder (make bench does). Every frame ends with glFinish, so the
// software renderer's work is inside the measured time. Never fails on timing.
#include "../tests/support/loader_test_context.h"

#include "ox/animatedsprite.h"
#include "ox/animatedtexture.h"
#include "ox/assetmanager.h"
#include "ox/clock.h"
#include "ox/drawspec.h"
#include "ox/file.h"
#include "ox/oxentry.h"
#include "ox/particles.h"
#include "ox/renderer.h"
#include "ox/proxytexture.h"
#include "ox/sprite.h"
#include "ox/textureatlas.h"
#include "ox/windowmanager.h"
#include "ox/windowscript.h"
#include "ox/modalwindow.h"

#include <GLES/gl.h>
#include <SDL2/SDL.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

using namespace VT51;
using Clock = std::chrono::steady_clock;

constexpr int kWidth = 1024;
constexpr int kHeight = 768;
constexpr int kWarmupFrames = 10;

int gFrames = 300;

// The loader thread's shared context and the asset manager that starts the thread; made after
// the main context, ended before the renderer (the loader stops while its context lives).
struct TLoaderSetup {
    std::unique_ptr<test::TSharedGlLoaderContext> context;
    std::unique_ptr<test::TLoaderContextScope> scope;
    std::unique_ptr<TAssetManager> manager;
};
TLoaderSetup gLoader;

bool MakeContext()
{
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return false;
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 1);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 16);
    SDL_Window* window = SDL_CreateWindow("bench", 0, 0, kWidth, kHeight, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
    SDL_GLContext context = window ? SDL_GL_CreateContext(window) : nullptr;
    if (!context) return false;
    SDL_GL_SetAttribute(SDL_GL_SHARE_WITH_CURRENT_CONTEXT, 1);
    SDL_GLContext shared = SDL_GL_CreateContext(window);
    SDL_GL_SetAttribute(SDL_GL_SHARE_WITH_CURRENT_CONTEXT, 0);
    SDL_GL_MakeCurrent(window, context);
    if (!shared) return false;
    glViewport(0, 0, kWidth, kHeight);
    TRenderer* renderer = TRenderer::GetInstance();
    renderer->SetOption("width", std::to_string(kWidth).c_str());
    renderer->SetOption("height", std::to_string(kHeight).c_str());
    renderer->SetViewport(TRect(0, 0, kWidth, kHeight));
    gLoader.context = std::make_unique<test::TSharedGlLoaderContext>(shared);
    gLoader.scope = std::make_unique<test::TLoaderContextScope>(gLoader.context.get());
    gLoader.manager = std::make_unique<TAssetManager>();
    gLoader.manager->Idle(); // starts the loader thread
    return true;
}

// Times frames of the drawing (which gets the frame's seconds) after a warm-up, and prints the line.
void Measure(const char* name, const std::function<void(float)>& frame)
{
    auto run = [&](int count) {
        for (int i = 0; i < count; ++i)
        {
            frame(1.0f / 60.0f);
            glFinish();
        }
    };
    run(kWarmupFrames);
    const Clock::time_point start = Clock::now();
    run(gFrames);
    const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
    std::printf("engine %s %.1f fps %.3f ms/frame\n", name, gFrames / seconds, seconds * 1000.0 / gFrames);
    std::fflush(stdout);
}

// One 2D pass of the renderer around the drawing.
void Frame2d(const std::function<void()>& draw)
{
    TRenderer* renderer = TRenderer::GetInstance();
    if (!renderer->BeginDraw()) return;
    renderer->FillRect(TURect(0, 0, kWidth - 1, kHeight - 1), TColor(0.1f, 0.1f, 0.2f, 1.0f));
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
    for (const char* image : images) atlas->Add(image);
    atlas->BuildAtlas(true); // waits for the loader thread
    TTextureAtlas::DumpFreedTextures();
    if (atlas->GetStatus() != TAsset::eLoaded || atlas->GetPageCount() != 1)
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
        sprite->mDrawSpec = TDrawSpec(TVec2(float(i % 60) * 17.0f, float(i / 60) * 22.0f));
        // Every sprite covers 32 x 32 pixels, as the yardstick's cells do.
        sprite->mDrawSpec.mMatrix[0][0] = 32.0f / float(image->GetWidth());
        sprite->mDrawSpec.mMatrix[1][1] = 32.0f / float(image->GetHeight());
        root->AddChild(sprite, true);
        sprites.push_back(sprite);
    }
    root->ResortSprites();
    float t = 0;
    Measure("sprites", [&](float seconds) {
        t += seconds;
        // The sprites move a little every frame, as a game's would.
        for (size_t i = 0; i < sprites.size(); ++i)
            sprites[i]->mDrawSpec.mMatrix[2][0] = float(i % 60) * 17.0f + 4.0f * std::sin(t + float(i));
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
    Measure("animated", [&](float seconds) {
        t += seconds;
        clock->SetTime(uint32_t(t * 1000.0f));
        Frame2d([&] { root->Draw(TDrawSpec(), -1); });
    });
}

// A continuous fountain holding 1000 particles: each lives one second and 1000 are made per second.
const char* const kFountain = R"lua(
SetTexture("fx/spark.png")
SetBlendMode(kBlendAdditiveAlpha)
pVelocity = Allocate(2)
pLife = Allocate(1)
pPosition:Init(Vec2(0, 0))
pVelocity:Init(f2dRadius(fRange(60, 140)))
pLife:Init(1)
pScale:Init(fRange(0.4, 0.9))
pColor:Init(Color(1, 0.9, 0.5, 1))
pPosition:Anim(pPosition + fTimeScale(pVelocity))
pLife:Anim(pLife - fTimeScale(1))
pColor:Anim(fAlpha(pColor, fFade(pLife, 0, 0.3, 1)))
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
    for (int i = 0; i < 90; ++i) fountain.Update(16); // fill the pool
    Measure("particles", [&](float seconds) {
        fountain.Update(int(seconds * 1000.0f + 0.5f));
        Frame2d([&] { fountain.Draw(TVec3(kWidth / 2.0f, kHeight / 2.0f, 0.0f)); });
    });
    std::printf("engine particles: %u live at the end\n", fountain.GetParticleCount());
}

void Texts()
{
    TWindowManager manager;
    auto* screen = new TScreen;
    manager.SetScreen(screen);
    screen->SetWindowSize(kWidth, kHeight);
    auto* script = new TWindowScript(nullptr);
    manager.AttachWindowScript(script);
    std::string dialog = "PushModal('texts')\nMakeDialog{ Window{ name = 'panel', x = 100, y = 20, w = 824, h = 728,\n";
    for (int i = 0; i < 50; ++i)
        dialog += "  Text{ x = 20, y = " + std::to_string(6 + i * 14) + ", w = 780, h = 16, label = '<font size=\"14\" " +
                  "color=\"#2a1e3c\">Text window number " + std::to_string(i + 1) + ": the quick brown fox</font>' },\n";
    dialog += "} }\n";
    script->DoLuaString(dialog.c_str());
    Measure("texts", [&](float seconds) {
        manager.Update(seconds);
        manager.DrawStack();
    });
    manager.BeginShutdown();
    manager.AttachWindowScript(nullptr);
    delete script;
}

} // namespace

int main(int argc, char** argv)
{
    if (const char* frames = std::getenv("OX_BENCH_FRAMES")) gFrames = std::max(1, std::atoi(frames));
    // The sample folder's files by their resource names, as the program finds them.
    oxPlatformEarlySetup();
    TFile::ScanForResources();
    if (!MakeContext())
    {
        std::printf("engine: no OpenGL ES context\n");
        return 0;
    }
    const std::string only = argc > 1 ? argv[1] : "";
    const std::pair<const char*, void (*)()> cases[] = {
        {"sprites", Sprites}, {"animated", Animated}, {"particles", Particles}, {"texts", Texts}};
    for (const auto& [name, run] : cases)
        if (only.empty() || only == name) run();
    gLoader.manager.reset(); // stops the loader thread while its context lives
    gLoader.scope.reset();
    gLoader.context.reset();
    TRenderer::ShutDown();
    return 0;
}
