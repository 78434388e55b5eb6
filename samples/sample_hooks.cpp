// The sample game's hooks. They use the engine only through its public interface, as the real
// game will.
#include "samples/sample_hooks.h"

#include "ox/event.h"
#include "ox/handheld.h"
#include "ox/oxentry.h"
#include "ox/oxos.h"
#include "ox/platform.h"
#include "ox/renderer.h"
#include "ox/touch.h"

using namespace VT51;

namespace {

const TColor kBackgrounds[] = {
    TColor(0.10f, 0.30f, 0.60f, 1.0f), TColor(0.70f, 0.25f, 0.15f, 1.0f), TColor(0.20f, 0.55f, 0.25f, 1.0f),
    TColor(0.60f, 0.50f, 0.10f, 1.0f), TColor(0.45f, 0.20f, 0.55f, 1.0f),
};
constexpr int kBackgroundCount = int(sizeof kBackgrounds / sizeof kBackgrounds[0]);

struct TSampleState
{
    int background = 0;
    int clicks = 0;
    bool pressed = false;
    TPoint touch{-1, -1};
} gSample;

} // namespace

void VantorInit()
{
    if (TPlatform::GetConfig(TPlatform::kGameName).empty()) TPlatform::SetConfig(TPlatform::kGameName, "vellop");
    if (TPlatform::GetConfig(TPlatform::kWindowTitle).empty())
        TPlatform::SetConfig(TPlatform::kWindowTitle, "Vellop - click to change the colour");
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
}

bool VantorHandleEvent(TPlatform*, const TEvent* event)
{
    switch (event->type)
    {
    case TEvent::kTouches:
        return event->touches && TTouchToMouse::GetInstance()->ProcessTouches(*event->touches);
    case TEvent::kMouseDown:
        gSample.background = (gSample.background + 1) % kBackgroundCount;
        ++gSample.clicks;
        gSample.pressed = true;
        gSample.touch = event->point;
        return true;
    case TEvent::kMouseMove:
        gSample.touch = event->point;
        return true;
    case TEvent::kMouseUp:
        gSample.pressed = false;
        gSample.touch = event->point;
        return true;
    default:
        return false;
    }
}

void VantorExit(TPlatform*)
{
    oxWriteDbg(str::getFormatted("Sample game ends after %d clicks.", gSample.clicks));
}

void SampleDraw()
{
    TRenderer* renderer = TRenderer::GetInstance();
    renderer->SetViewport(TRect(0, 0, 1024, 768));
    if (!renderer->BeginDraw()) return;
    if (renderer->Begin2d())
    {
        renderer->FillRect(TURect(0, 0, 1023, 767), kBackgrounds[gSample.background]);
        if (gSample.touch.x >= 0)
        {
            const int size = gSample.pressed ? 40 : 24;
            const TPoint p = gSample.touch;
            renderer->FillRect(TURect(p.x - size / 2, p.y - size / 2, p.x + size / 2, p.y + size / 2),
                               TColor(1.0f, 1.0f, 1.0f, 1.0f));
        }
        renderer->End2d();
    }
    renderer->EndDraw(true);
}
