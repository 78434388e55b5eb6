// The map's level buttons, restaurants, texts and fire.
#include <algorithm>

#include "menus/animimage.h"
#include "menus/localtext.h"
#include "menus/map.h"
#include "ox/button.h"
#include "ox/text.h"
#include "ox/windowmanager.h"
#include "progress/userdata.h"

using namespace VT51;

namespace {

// The restaurants that have a name to show. This is more than kMapWorlds, so restaurants 4 to 6
// show a name but no level buttons.
constexpr int kRestaurantCount = 6;
constexpr const char* kPlayButtonName = "play";
constexpr const char* kExpertButtonName = "expert";

// The placeholders are, in order, the button's name, x, y, graphics, label and the level number
// for the command; AddButton has to pass its values in that order. The graphics placeholder has no
// quotes, so Lua reads it as a variable and not as a string.
constexpr const char* kRadioButton =
    "MakeDialog{  \n    Button{  \n          sound = 'audio/sfx/menu/click_level_button',          "
    "name='%s',x=%d,y=%d,type=kRadio,graphics=%s,          CreateMapRadioButtonText('%s'),          "
    "command= function() SetCurrLevelNum(%s); end          }; \n} \n";
constexpr const char* kLockedButton = "MakeDialog{  \n   Button{ name='%s',x=%d,y=%d,type=kPush,graphics=%s,};} \n";

// Making a button and finding it again both use this name, so the two can't drift apart: level 12
// is "level12" in both.
str LevelButtonName(int level)
{
    return str::getFormatted("level%d", level);
}

} // namespace

// The arithmetic is done in 64 bits, so a very large level or world can't wrap. World 2 has top
// 20: level 11 passes with 11 + 9 = 20, level 10 fails with 19, and level 21 fails the upper test.
bool TMap::IsLevelOfWorld(unsigned level, int world)
{
    const long long top = 10LL * world;
    return level + 9LL >= top && level <= top;
}

// The script makes the button under this window, which then finds it by name to set its state. If
// the lookup fails, mFirstButtonPending stays set and the next button found starts the radio group
// instead.
void TMap::AddButton(const str& name, const str& text, int x, int y, const str& graphics, bool selected)
{
    TWindowManager* windows = TWindowManager::GetInstance();
    if (!windows)
        return;
    windows->DoLuaString(this, str::getFormatted(kRadioButton, name, x, y, graphics, text, text));
    TWindow* window = GetChildWindow(name, -1);
    TButton* button = window ? window->GetCast<TButton>() : nullptr;
    if (!button)
        return;
    button->SetOn(selected);
    if (mFirstButtonPending)
    {
        // The first unlocked button starts the radio group of all the map's level buttons.
        button->SetFlag(kRadioFirst, true);
        mFirstButtonPending = false;
    }
}

// The script text gives this button no command, so a click on it selects no level.
void TMap::AddLockedButton(const str& name, int x, int y, const str& graphics)
{
    if (TWindowManager* windows = TWindowManager::GetInstance())
        windows->DoLuaString(this, str::getFormatted(kLockedButton, name, x, y, graphics));
}

// mButtonPos must be filled first. The worlds share its ten slots: levels 3, 13 and 23 lie on the
// same spot, which is why ShowWorldButtons hides the other worlds. With level 13 as the highest
// reached, 1 to 13 become radio buttons and 14 to 30 locked ones.
void TMap::MakeLevelButtons(TUserData& progress)
{
    for (int world = 1; world <= kMapWorlds; ++world)
    {
        // Caps the current level before it is compared below: with mWorld at 2, a current level of
        // 25 becomes 20.
        progress.SetCurrLevelNum(std::min(unsigned(kButtonsPerWorld * progress.mWorld), progress.GetCurrLevelNum()));
        for (int k = 1; k <= kButtonsPerWorld; ++k)
        {
            const int level = kButtonsPerWorld * (world - 1) + k;
            const int x = int(mButtonPos[k - 1].x);
            const int y = int(mButtonPos[k - 1].y);
            // A player who has reached nothing yet may play level 1.
            const unsigned highest = std::max(progress.GetHighLevelNum(), 1u);
            const str name = LevelButtonName(level);
            if (unsigned(level) > highest)
            {
                AddLockedButton(name, x, y, str::getFormatted("MapLockedButtonGraphics%d", world));
                continue;
            }
            // mLevels is indexed by the level number itself, not by the number less one.
            const bool expert = progress.Mode().mLevels[level].mExpertCollected == 1;
            const str graphics =
                str::getFormatted(expert ? "MapExpertButtonGraphics%d" : "MapGoalButtonGraphics%d", world);
            AddButton(name, str::getFormatted("%d", level), x, y, graphics,
                      unsigned(level) == progress.GetCurrLevelNum());
        }
    }
}

// A world above 3 matches none of the buttons, so all of them are hidden. If the level is 0 or
// belongs to another world, no button is turned on.
void TMap::ShowWorldButtons(int world, unsigned level)
{
    for (int i = 1; i <= kMapWorlds * kButtonsPerWorld; ++i)
    {
        TWindow* window = GetChildWindow(LevelButtonName(i), -1);
        if (!window)
            continue;
        const bool shown = IsLevelOfWorld(unsigned(i), world);
        window->SetFlag(kVisible, shown);
        if (!shown || unsigned(i) != level)
            continue;
        if (TButton* button = window->GetCast<TButton>())
            button->SetOn(true);
    }
}

void TMap::ChooseRestaurant(int restaurant)
{
    mSelectedCafe = restaurant;
    str name;
    if (restaurant >= 1 && restaurant <= kRestaurantCount)
        name = LocalText(str::getFormatted("cafe_%d_name", restaurant));
    SetTextPair(mCafeNameText, mCafeNameShadow, name);
    TUserData* progress = TUserData::GetInstance();
    if (!progress)
        return;
    // The cap of 100 keeps the product small, and the floor of 0 stops a negative restaurant from
    // becoming a huge unsigned level.
    const unsigned top = unsigned(std::max(0, kButtonsPerWorld * std::min(restaurant, 100)));
    // With level 13 reached, restaurant 2 gets min(20, 13) = 13, one of its own. Restaurant 3 also
    // gets 13, which is outside 21 to 30, so its fire and play buttons go off.
    const unsigned level = std::min(top, progress->GetHighLevelNum());
    // This has to precede HasLevelToPlay below, which reads the level back from the record.
    progress->SetCurrLevelNum(level);
    SetFireVisible(IsLevelOfWorld(level, restaurant));
    ShowWorldButtons(restaurant, level);
    // A restaurant with nothing reached has nothing to play: Play and Expert go off with it.
    const bool playable = HasLevelToPlay();
    for (const char* name : {kPlayButtonName, kExpertButtonName})
        if (TWindow* button = GetChildWindow(name, -1))
            button->SetFlag(kEnabled, playable);
}

bool TMap::HasLevelToPlay() const
{
    const TUserData* progress = TUserData::GetInstance();
    // Before a restaurant is chosen the current level is the one to play.
    return mSelectedCafe == 0 || (progress && IsLevelOfWorld(progress->GetCurrLevelNum(), mSelectedCafe));
}

void TMap::SetTextPair(TText* text, TText* shadow, const str& value)
{
    if (text)
        text->SetText(value);
    if (shadow)
        shadow->SetText(value);
}

void TMap::UpdateTexts()
{
    const TUserData* progress = TUserData::GetInstance();
    if (!progress)
        return;
    const TLevelData& record = progress->Mode().mLevels[progress->GetCurrLevelNum()];
    const long long bestScore = record.mLevelHighScore;
    const long long lost = (long long)record.mCustomersLostOnTable + record.mCustomersLostOnQueue;
    // Formatted only when a value changes: an unchanged frame allocates nothing.
    if (bestScore != mShownBestScore)
    {
        // The shown values start at -1, so even a score of 0 is written the first time.
        mShownBestScore = bestScore;
        SetTextPair(mBestScoreText, mBestScoreShadow,
                    str::getFormatted("%s %d", mBestScoreLabel, int(record.mLevelHighScore)));
    }
    if (lost != mShownCustomersLost)
    {
        mShownCustomersLost = lost;
        SetTextPair(mCustomersLostText, mCustomersLostShadow,
                    str::getFormatted("%s %d", mCustomersLostLabel, int(lost)));
    }
}

void TMap::UpdateFire()
{
    const TUserData* progress = TUserData::GetInstance();
    if (!mFire || !progress)
        return;
    // Keeps the index within the ten slots whatever the record holds: 0 uses the first slot and 12
    // the tenth.
    const int inWorld = std::clamp(progress->mLevelInWorld, 1, kButtonsPerWorld);
    const TVec2 at = mButtonPos[inWorld - 1] + mFireOffset;
    mFire->SetWindowPos(int(at.x), int(at.y));
    SetFireVisible(IsLevelOfWorld(progress->GetCurrLevelNum(), mSelectedCafe));
}

void TMap::SetFireVisible(bool visible)
{
    if (mFire)
        mFire->SetFlag(kVisible, visible);
}
