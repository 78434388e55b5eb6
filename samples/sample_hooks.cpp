// The sample game's hooks. They use the engine only through its public interface, as the real
// game will.
#include "sample_hooks.h"

#include <memory>
#include <vector>

#include "ox/event.h"
#include "ox/handheld.h"
#include "ox/luabind.h"
#include "ox/oxentry.h"
#include "ox/oxos.h"
#include "ox/particles.h"
#include "ox/platform.h"
#include "ox/platformdata.h"
#include "ox/renderer.h"
#include "ox/touch.h"
#include "ox/window.h"
#include "ox/windowmanager.h"
#include "ox/windowscript.h"
#include "shell/scriptedclicks.h"

using namespace VT51;

namespace {

constexpr const char* kMainScript = "scripts/mainloop.lua";
constexpr int kMaxEffects = 16; // a sample needs no more; later requests are refused

// The particle effects started from scripts, drawn above every window. Each effect advances by
// the time since the previous draw, so a paused (undrawn) game does not run its effects.
class TEffectsOverlay : public TWindow
{
public:
    // Covers the logical screen, drawn but never hit: clicks go on to the windows below.
    TEffectsOverlay()
    {
        mEffects.reserve(kMaxEffects);
        SetWindowPos(0, 0);
        SetWindowSize(1024, 768);
        SetFlags((GetFlags() | kVisible) & ~kEnabled);
    }

    bool Start(const str& script, int x, int y)
    {
        if (int(mEffects.size()) >= kMaxEffects)
        {
            oxWriteDbg(str::getFormatted("Sample: too many effects, %s not started", script));
            return false;
        }
        auto effect = std::make_unique<TLuaParticleSystem>(nullptr);
        if (!effect->Load(script))
        {
            oxWriteDbg(str::getFormatted("Sample: effect %s did not load", script));
            return false;
        }
        mEffects.push_back({std::move(effect), TVec3(float(x), float(y), 0.0f)});
        return true;
    }

    void Draw() override
    {
        const uint32_t now = oxGetMsSinceStart();
        const int elapsed = mLastDraw ? int(now - mLastDraw) : 0;
        mLastDraw = now;
        mDrawnLastFrame = 0;
        TRenderer* renderer = TRenderer::GetExistingInstance();
        if (!renderer || mEffects.empty())
            return;
        const bool began = !renderer->In2d() && renderer->Begin2d();
        for (auto& running : mEffects)
        {
            running.effect->Update(elapsed);
            running.effect->Draw(running.position);
            mDrawnLastFrame += int(running.effect->GetParticleCount());
        }
        if (began)
            renderer->End2d();
        std::erase_if(mEffects, [](const TRunning& running) { return running.effect->IsDone(); });
    }

    int Count() const { return int(mEffects.size()); }
    int DrawnLastFrame() const { return mDrawnLastFrame; }

private:
    struct TRunning
    {
        std::unique_ptr<TLuaParticleSystem> effect;
        TVec3 position;
    };
    std::vector<TRunning> mEffects;
    uint32_t mLastDraw = 0;
    int mDrawnLastFrame = 0;
};

TEffectsOverlay* gEffects = nullptr; // owned by the window manager

void StartEffect(const str& script, int x, int y)
{
    if (gEffects)
        gEffects->Start(script, x, y);
}

void QuitGame(const str& reason)
{
    oxWriteDbg(str::getFormatted("Sample: quitting (%s)", reason));
    if (TPlatform* platform = TPlatform::GetInstance())
        platform->GetPlatformData()->Exit(0);
}

} // namespace

namespace VT51::Sample {

int RunningEffectCount()
{
    return gEffects ? gEffects->Count() : 0;
}
int ParticlesDrawnLastFrame()
{
    return gEffects ? gEffects->DrawnLastFrame() : 0;
}

} // namespace VT51::Sample

void VantorInit()
{
    if (TPlatform::GetConfig(TPlatform::kGameName).empty())
        TPlatform::SetConfig(TPlatform::kGameName, "vellop");
    if (TPlatform::GetConfig(TPlatform::kWindowTitle).empty())
        TPlatform::SetConfig(TPlatform::kWindowTitle, "Vellop sample");
}

void VantorEnter(TPlatform*, const str& commandLine)
{
    oxWriteDbg(str::getFormatted("Sample game entered with: %s", commandLine));
    // The tablet's logical screen, fitted into the window whatever its size.
    TPlatform::TDisplayMode mode;
    mode.width = 1024;
    mode.height = 768;
    mode.fullscreen = false;
    THandheldPlatform::GetInstance()->SetDisplay(THandheldPlatform::TDisplayMode(
        mode, THandheldPlatform::TDisplayMode::kScaleUniform, THandheldPlatform::TDisplayMode::kLandscape));

    TWindowManager* windows = TWindowManager::GetInstance();
    TWindowScript* script = windows ? windows->GetScript() : nullptr;
    if (!script)
    {
        oxWriteDbg("Sample: no window script; nothing to show");
        return;
    }
    gEffects = new TEffectsOverlay;
    windows->AdoptOverlayWindow(gEffects);
    TScriptedClicks::InstallFromEnvironment();
    lua_State* L = script->GetState();
    oxLuaBindGlobal(L, "StartEffect", [&] { lua_pushdirectclosure(L, &StartEffect, 0); });
    oxLuaBindGlobal(L, "QuitGame", [&] { lua_pushdirectclosure(L, &QuitGame, 0); });
    if (!script->RunMainScript(str(kMainScript)))
        oxWriteDbg(str::getFormatted("Sample: %s did not run", kMainScript));
}

bool VantorHandleEvent(TPlatform*, const TEvent* event)
{
    if (event->type == TEvent::kTouches)
        return event->touches && TTouchToMouse::GetInstance()->ProcessTouches(*event->touches);
    if (TWindowManager* windows = TWindowManager::GetInstance())
    {
        windows->HandleEvent(event);
        return true;
    }
    return false;
}

void VantorExit(TPlatform*)
{
    oxWriteDbg("Sample game ends.");
    gEffects = nullptr; // the window manager deletes its overlays at shut-down
}
