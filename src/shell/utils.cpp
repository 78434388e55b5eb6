// The scene utilities' singleton, clocks, flags and platform calls; the load parts and the scene
// choices are in scenes.cpp, the script functions in utils_script.cpp.
#include "shell/utils.h"

#include <algorithm>

#include "ox/handheld.h"
#include "ox/oxos.h"
#include "ox/platform.h"
#include "ox/texture.h"
#include "progress/metrics.h"
#include "toolkit/shelllink.h"

using VT51::str;

TUtils* TUtils::gUtils = nullptr;

TUtils* TUtils::Create()
{
    // The old object goes first, so its destructor clears the shell link before the new
    // constructor sets it. Pointers and timer references taken from the old instance are invalid
    // afterwards.
    Delete();
    gUtils = new TUtils();
    return gUtils;
}

void TUtils::Delete()
{
    delete gUtils;
    gUtils = nullptr;
}

TUtils::TUtils()
{
    // The shell link keeps a raw pointer into this object's clock array, which is why the
    // destructor takes it back.
    GetShellLink().gameTimer = &mTimers[kGameClock];
    PublishScriptFunctions();
}

TUtils::~TUtils()
{
    // Clears the link only while it still points at this object's clock, so a pointer set by
    // someone else survives.
    if (GetShellLink().gameTimer == &mTimers[kGameClock])
        GetShellLink().gameTimer = nullptr;
}

void TUtils::UpdateTimers()
{
    // The tutorial-panel clock is left out: its readers hold its engine clock, not its step.
    for (int clock = 0; clock < kTutorialPanelClock; ++clock)
        mTimers[size_t(clock)].Update();
}

// The game and tutorial-panel clocks stop and resume together. The metrics follow: pausing stops
// their timers, and resuming switches them to the story.
void TUtils::SetGamePause(bool paused)
{
    mTimers[kGameClock].SetPause(paused);
    mTimers[kTutorialPanelClock].SetPause(paused);
    if (paused)
        TMetrics::StopTimers();
    else
        TMetrics::SwitchToStory();
}

void TUtils::SetPanelSpritePause(bool paused)
{
    mTimers[kPanelSpriteClock].SetPause(paused);
}

void TUtils::DecreaseFadeCount()
{
    // Stops at 0, so a decrease without a matching increase cannot push the count below zero and
    // upset later pairs.
    mFadeCount = std::max(0, mFadeCount - 1);
}

void TUtils::ShowActivityIndicator()
{
    // The centre of the 1024 x 768 logical screen.
    if (VT51::THandheldPlatform* handheld = VT51::THandheldPlatform::GetInstance())
        handheld->StartActivityIndicator(VT51::THandheldPlatform::kStyleDefault, VT51::TPoint(512, 384));
}

void TUtils::HideActivityIndicator()
{
    if (VT51::THandheldPlatform* handheld = VT51::THandheldPlatform::GetInstance())
        handheld->StopActivityIndicator();
}

void TUtils::OpenPrivacyPolicy()
{
    const str address = VT51::TPlatform::GetConfig(kPrivacyPolicyKey);
    VT51::TPlatform* platform = VT51::TPlatform::GetInstance();
    if (address.empty() || !platform)
    {
        VT51::oxWriteDbg("No privacy-policy address (\"privacypolicy\" in settings.xml) or no platform");
        return;
    }
    platform->OpenBrowser(address);
}

void TUtils::SetAnimProgress(const VT51::TAnimatedSpritePtr& sprite, float progress)
{
    if (!sprite)
        return;
    const int frames = sprite->GetNumFrames();
    if (frames <= 0)
        return;
    const float fraction = std::clamp(progress, 0.0f, 1.0f);
    // Scales over the last index, not the count, so the last frame appears only at full progress.
    // With 11 frames, 0.5 gives int(10 * 0.5) = 5 and 1.0 gives 10.
    const int frame = std::min(frames - 1, int(float(frames - 1) * fraction));
    sprite->SetCurrentFrame(frame);
}

void TUtils::SetSpriteScale(const VT51::TSpritePtr& sprite, float scale)
{
    if (!sprite)
        return;
    // Only the diagonal entries change; the position in the matrix's third row stays as it was.
    sprite->mDrawSpec.mMatrix[0].x = scale;
    sprite->mDrawSpec.mMatrix[1].y = scale;
}

void TUtils::SetSpriteProgress(const VT51::TSpritePtr& sprite, float progress)
{
    const VT51::TTexturePtr texture = sprite ? sprite->GetTexture() : nullptr;
    if (!texture)
        return;
    // Cuts the source rectangle and leaves the scale alone, so the picture is cropped, not
    // squeezed: a texture 200 wide at 0.25 shows its left 50 pixels at full height.
    sprite->mDrawSpec.mSrcRect =
        VT51::TRect(0, 0, int(float(texture->GetWidth()) * progress), int(texture->GetHeight()));
}

VT51::TPoint CalcScreenToNet(const VT51::TVec2& point)
{
    // The factor 0.0625 is 1/16. The point (40, 24) gives (32 / 16, 16 / 16), which is cell (2,
    // 1), and CalcNetToScreen turns that cell back into (40, 24).
    return VT51::TPoint(int((point.x - 8.0f) * 0.0625f), int((point.y - 8.0f) * 0.0625f));
}

VT51::TVec2 CalcNetToScreen(const VT51::TPoint& cell)
{
    return VT51::TVec2(float(cell.x * 16 + 8), float(cell.y * 16 + 8));
}

bool IsCheatMode()
{
    return VT51::TPlatform::IsEnabled(VT51::TPlatform::kCheatMode);
}
