/*
 * Links the sound sliders and switches of the options screen to the stored preferences, the sound
 * manager and the play metrics. When the children exist, the stored levels are put on the sliders,
 * and the messages this causes set the volumes. Later slider moves change only what is heard; the
 * preferences change when the script calls the published save function, which reaches the window
 * through a static pointer. The metrics are worked out from the stored levels, so a moved slider
 * counts there only after a save.
 */
#include "menus/options.h"

#include <cmath>

#include "ox/button.h"
#include "ox/message.h"
#include "ox/prefsdb.h"
#include "ox/slider.h"
#include "ox/sound.h"
#include "ox/soundmanager.h"
#include "progress/metrics.h"
#include "shell/scriptcall.h"
#include "shell/settings.h"

using namespace VT51;

namespace {

constexpr const char* kEffectsSlider = "sfxlevelslider";
constexpr const char* kMusicSlider = "musiclevelslider";
constexpr const char* kEffectsKey = "soundlevel";
constexpr const char* kMusicKey = "musiclevel";
constexpr int kDefaultEffectsLevel = 900;
constexpr int kDefaultMusicLevel = 750;
// Levels are stored in thousandths.
constexpr float kFullLevel = 1000.0f;
// The music group never goes fully silent from here, so the music player keeps its place.
constexpr float kQuietestMusic = 0.01f;

// Sound set-up states of the play metrics.
constexpr int kMusicOffState = 4;
constexpr int kEffectsOffState = 3;
constexpr int kAllOffState = 2;
constexpr int kVoiceState = 1;

// Null when there are no settings; callers then use default levels or skip the work.
TPrefsDB* Prefs()
{
    const TSettings* settings = TSettings::GetInstance();
    return settings ? settings->GetPrefsDB() : nullptr;
}

TButton* AsButton(TWindow* window)
{
    return window ? window->GetCast<TButton>() : nullptr;
}

} // namespace

TOptions* TOptions::sLive = nullptr;

TOptions::TOptions()
{
    // The newest window takes over as the target of the published function, which is static and
    // has no window of its own.
    sLive = this;
    if (lua_State* L = GetWindowScriptState())
        PublishFunction(L, "SaveVolumes", &TOptions::SaveLiveVolumes);
}

TOptions::~TOptions()
{
    // If a newer window has already taken over, destroying the older one must not clear the
    // pointer.
    if (sLive == this)
        sLive = nullptr;
}

void TOptions::SaveLiveVolumes()
{
    if (sLive)
        sLive->SaveVolumes();
}

void TOptions::PostChildrenInit(TWindowStyle& style)
{
    // Starts the repeating task that runs OnTaskAnimate, which keeps the full-screen switch up to
    // date.
    StartWindowAnimation(0, TAnimTask::kRepeatFromNow);
    mFullscreen = AsButton(GetChildWindow("fullscreen", -1));
    UpdateFullscreen();
    TPrefsDB* prefs = Prefs();
    if (TButton* mute = AsButton(GetChildWindow("mutebox", -1)))
        mute->SetOn(prefs && prefs->GetInt("soundoff", 0, TPrefsDB::kCurrentUser) == 1);
    // Not quiet: each slider's message applies its stored level to the sound manager at once.
    ShowStoredSlider(kEffectsSlider, kEffectsKey, kDefaultEffectsLevel);
    ShowStoredSlider(kMusicSlider, kMusicKey, kDefaultMusicLevel);
    UpdateSoundMetric();
    TWindow::PostChildrenInit(style);
}

// Without preferences the default level is shown. A stored 750 becomes 750 / 1000 = 0.75 on the
// slider.
void TOptions::ShowStoredSlider(const char* sliderName, const char* key, int defaultLevel)
{
    TSlider* slider = FindSlider(sliderName);
    if (!slider)
        return;
    TPrefsDB* prefs = Prefs();
    const int level = prefs ? prefs->GetInt(key, defaultLevel, TPrefsDB::kCurrentUser) : defaultLevel;
    slider->SetValue(float(level) / kFullLevel, false);
}

TSlider* TOptions::FindSlider(const char* name)
{
    TWindow* child = GetChildWindow(name, -1);
    return child ? child->GetCast<TSlider>() : nullptr;
}

bool TOptions::OnMessage(TMessage* message)
{
    bool handled = false;
    if (message)
    {
        if (message->GetType() == TMessage::kSliderValChanged)
            handled = ApplySliderMove(message->GetName());
        else if (message->GetType() == TMessage::kSliderMouseUp)
            handled = PlayReleaseClick(message->GetName());
    }
    // Runs after every message, handled or not, and even after a null one.
    UpdateSoundMetric();
    return handled;
}

// Reads the value from the slider itself, since the message is used only for the sender's name. At
// 0 the effects go fully silent while the music plays on at 0.01. SaveSlider reads the slider
// again, so a music level of 0 is still stored as 0.
bool TOptions::ApplySliderMove(const str& name)
{
    const bool effects = name == kEffectsSlider;
    if (!effects && name != kMusicSlider)
        return false;
    const TSlider* slider = FindSlider(effects ? kEffectsSlider : kMusicSlider);
    if (!slider)
        return false;
    float volume = slider->GetValue();
    if (!effects && volume == 0.0f)
        volume = kQuietestMusic;
    if (TSoundManager* sounds = TSoundManager::GetInstance())
        sounds->SetTypeVolume(effects ? TSound::kEffects : TSound::kMusic, volume);
    return true;
}

// Only the effects slider clicks on release; a release of the music slider is reported as
// unhandled.
bool TOptions::PlayReleaseClick(const str& name)
{
    if (name != kEffectsSlider)
        return false;
    const TSlider* slider = FindSlider(kEffectsSlider);
    if (!slider)
        return false;
    // The player hears the level just chosen.
    if (const TSoundPtr click = TSound::Get(kClickSound, true))
        if (const TSoundInstancePtr instance = click->Play(false, 0.0f))
            instance->SetVolume(slider->GetValue());
    return true;
}

bool TOptions::OnTaskAnimate()
{
    UpdateFullscreen();
    return true;
}

// Reads the settings afresh each time, so the switch follows the real mode however it was changed.
// Without settings it shows off.
void TOptions::UpdateFullscreen()
{
    if (!mFullscreen)
        return;
    const TSettings* settings = TSettings::GetInstance();
    mFullscreen->SetOn(settings && settings->IsFullScreen());
}

// If the slider or the preferences are missing, nothing is written and the stored level stays as
// it was.
void TOptions::SaveSlider(const char* sliderName, const char* key)
{
    const TSlider* slider = FindSlider(sliderName);
    TPrefsDB* prefs = Prefs();
    if (!slider || !prefs)
        return;
    // Rounded to the nearest: a stored 251 shows as the float nearest 0.251, which may lie just
    // below it, and cutting toward zero would lose a thousandth at each open and OK.
    prefs->SetInt(key, int(std::lround(slider->GetValue() * kFullLevel)), TPrefsDB::kCurrentUser, true);
}

void TOptions::SaveVolumes()
{
    SaveSlider(kEffectsSlider, kEffectsKey);
    SaveSlider(kMusicSlider, kMusicKey);
    // Has to follow both saves, because it reads the levels back from the preferences.
    UpdateSoundMetric();
}

// The order of the tests sets the priority, as a later report follows the earlier ones. With both
// levels at 0 it sends 4, then 3, then 2, and an enabled voice adds 1 at the end. A level never
// stored counts as its default, so it isn't taken for silence.
void TOptions::UpdateSoundMetric()
{
    TPrefsDB* prefs = Prefs();
    if (!prefs)
        return;
    const int music = prefs->GetInt(kMusicKey, kDefaultMusicLevel, TPrefsDB::kCurrentUser);
    const int effects = prefs->GetInt(kEffectsKey, kDefaultEffectsLevel, TPrefsDB::kCurrentUser);
    const bool voice = prefs->GetInt("voiceenabled", 0, TPrefsDB::kCurrentUser) == 1;
    if (music == 0)
        TMetrics::SetMusicState(kMusicOffState);
    if (effects == 0)
        TMetrics::SetMusicState(kEffectsOffState);
    if (music == 0 && effects == 0)
        TMetrics::SetMusicState(kAllOffState);
    if (voice)
        TMetrics::SetMusicState(kVoiceState);
}
