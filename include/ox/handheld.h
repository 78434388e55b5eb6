// THandheldPlatform: the services only a handheld device has: the on-screen keyboard, the
// activity indicator, the device scale, the handheld display mode (logical size, scaling,
// orientation), the other-audio query and clearing pending touch input. Stateless facade over
// the platform data and the display.
#pragma once

#include "ox/platform.h"
#include "ox/rect.h"
#include "ox/str.h"

namespace VT51 {

class THandheldPlatform
{
public:
    struct TDisplayMode : TPlatform::TDisplayMode
    {
        enum EScaling : int32_t
        {
            kScaleNone = 0,
            kScaleStretch = 1,
            kScaleUniform = 2
        };
        enum EOrientation : int32_t
        {
            kPortrait = 0,
            kLandscape = 1,
            kEither = 2
        };
        int32_t scaling = kScaleNone;
        int32_t orientation = kEither;

        TDisplayMode() = default;
        TDisplayMode(const TPlatform::TDisplayMode& mode, int32_t scalingMode, int32_t orientationMode)
            : TPlatform::TDisplayMode(mode), scaling(scalingMode), orientation(orientationMode)
        {
        }
    };

    enum EActivityIndicatorStyle : int32_t
    {
        kStyleDefault = 0,
        kStyle1 = 1,
        kStyle2 = 2
    };

    static THandheldPlatform* GetInstance();

    // Whether another program is playing audio (never, on a desktop).
    bool IsOtherAudioPlaying() const;
    // Touches older than now are ignored.
    void ClearAllInputEvents();
    void StartActivityIndicator(EActivityIndicatorStyle style, const TPoint& centre);
    void StopActivityIndicator();
    float GetDeviceScale() const;
    // The text the keyboard edits (the engine's text entry keeps the real text).
    void SetKeyboardText(const str& text);
    // Starts text input: each edit becomes key-down, character and key-up events.
    void ExposeKeyboard();
    void HideKeyboard();
    // Applies the mode and reports the display change whatever the display answered.
    void SetDisplay(const TDisplayMode& mode);
};

// The movie host: no movie ever plays on this platform.
class TFlashHost
{
public:
    explicit TFlashHost(const str& name) : mName(name) {}
    bool Start(bool, bool, bool) { return false; }
    void Stop() {}
    void SetVariable(const str&, const str&) {}
    bool IsPlaying() const { return false; }
    bool IsReady() const { return false; }
    str GetVariable(const str&, const str& defaultValue) const { return defaultValue; }

private:
    str mName;
};

// The mail composer's result as the game sees it: 2 cancelled, 1 saved or sent, 0 failed.
int32_t oxMailResultFromComposer(int32_t composerResult);

} // namespace VT51
