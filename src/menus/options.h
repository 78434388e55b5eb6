// TOptions: the options screen ("OptionsWindow", laid out by scripts/options.lua). Its two
// sliders set the effect and music volumes of the sound manager as they move, its switches show
// whether the profile's sound is off and whether the game runs full screen, and the script's OK
// calls "SaveVolumes()" to keep the slider positions in the current profile. Every change is
// reported to the play metrics as the sound set-up.
//
// Named children, each optional: "sfxlevelslider" and "musiclevelslider" (sliders, 0..1),
// "mutebox" and "fullscreen" (toggle buttons; the script's commands flip them through the
// settings' "ToggleSoundMute" and "ToggleFullScreen").
//
// "SaveVolumes" stays published after the window is gone; it then does nothing.
#pragma once

#include "ox/window.h"

namespace VT51 {
class TButton;
class TSlider;
} // namespace VT51

class TOptions : public VT51::TWindow
{
    OX_DYNAMIC_CLASS(TOptions, VT51::TWindow)

    static constexpr const char* kTypeName = "OptionsWindow";
    static constexpr const char* kClickSound = "audio/sfx/menu/click_button";

    TOptions();
    ~TOptions() override;

    void PostChildrenInit(VT51::TWindowStyle& style) override;
    bool OnMessage(VT51::TMessage* message) override;
    bool OnTaskAnimate() override;

    // Stores both slider positions in thousandths for the current profile, committed at once.
    void SaveVolumes();
    // Reports the stored levels: music 0 as state 4, effects 0 as 3, both as 2, and 1 when the
    // profile's "voiceenabled" is 1.
    void UpdateSoundMetric();
    // The full-screen switch follows the settings.
    void UpdateFullscreen();

    // The options window on screen (the last made), or null.
    static TOptions* GetLive() { return sLive; }

private:
    VT51::TSlider* FindSlider(const char* name);
    // Applies a moved slider to its sound group; false for any other sender.
    bool ApplySliderMove(const VT51::str& name);
    bool PlayReleaseClick(const VT51::str& name);
    void SaveSlider(const char* sliderName, const char* key);
    void ShowStoredSlider(const char* sliderName, const char* key, int defaultLevel);
    static void SaveLiveVolumes();

    static TOptions* sLive;

    VT51::TButton* mFullscreen = nullptr; // a child, not owned
};
