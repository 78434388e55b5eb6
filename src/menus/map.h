// TMap: the world map ("Map", laid out by scripts/chooserestaurant.lua). It shows one restaurant
// (world) at a time: its name, its ten level buttons (radio buttons for the levels reached,
// locked push buttons above them), the selected level's best score and lost guests, a fire that
// marks the selected level and a smoke animation, over the map's background. Worlds open as the
// highest level reached passes their predecessor's last level; a world that opens while the map
// is up is announced once with a sound. The map holds buttons for worlds 1 to 3 (levels 1 to 30).
//
// Script functions, published while the map lives: SetDifficulty(mode) starts the current level
// in that game mode, ChooseRestaurant(n) shows restaurant n. The layout script defines
// SelectCafe(n) (which the map calls once its buttons exist), CreateMapRadioButtonText(text) (a
// level button's label entry) and the button looks "MapGoalButtonGraphics<world>",
// "MapExpertButtonGraphics<world>" and "MapLockedButtonGraphics<world>".
//
// Style keys: "bx1".."bx10", "by1".."by10" (the k-th level button of every world), "fire_off_x",
// "fire_off_y" (the fire's offset from the selected button). Children: "fire" and "smoke"
// (AnimBitmap), the texts "bestscore", "customerslost", "cafe_name_st" and their "_shadow"s.
#pragma once

#include "ox/sprite.h"
#include "ox/str.h"
#include "ox/vectors.h"
#include "ox/window.h"

namespace VT51 {
class TText;
}
class TAnimImage;
class TUserData;

class TMap : public VT51::TWindow
{
    OX_DYNAMIC_CLASS(TMap, VT51::TWindow)

    static constexpr const char* kTypeName = "Map";
    static constexpr int kButtonsPerWorld = 10;
    // The worlds the map has buttons for.
    static constexpr int kMapWorlds = 3;
    static constexpr const char* kUnlockSound = "audio/sfx/menu/location_unlock";

    TMap();
    ~TMap() override;

    void Init(VT51::TWindowStyle& style) override;
    void PostChildrenInit(VT51::TWindowStyle& style) override;
    void Draw() override;
    void PostDraw() override;
    // The frame: game clocks, newly opened worlds, texts and fire. Always true.
    bool OnTaskAnimate() override;

    // ---- script functions ----
    // Runs the text that sets the mode, re-selects the current level and starts it; the level
    // chosen on the map becomes the current level of that mode's record first. Over a restaurant
    // none of whose levels is reached it starts nothing (its Play and Expert buttons are off).
    void SetDifficulty(int mode);
    // Shows restaurant 1..6 (other numbers: no name, no buttons) and selects its highest level
    // reached.
    void ChooseRestaurant(int restaurant);

    // The worlds open at that highest level reached (1 to 6).
    static int OpenWorldCount(unsigned highLevel);
    // Marks worlds 1..count shown in the current mode's record; answers how many were not yet.
    // The record keeps marks for worlds 1 to 5 only, so a sixth world is open but never marked.
    static int MarkWorldsShown(TUserData& progress, int count);
    // Whether the level is one of the world's ten.
    static bool IsLevelOfWorld(unsigned level, int world);
    // The text SetDifficulty runs for the mode.
    static VT51::str DifficultyScript(int mode);

    int GetSelectedCafe() const { return mSelectedCafe; }
    // Whether the current level is one of the chosen restaurant's (any level before a choice).
    bool HasLevelToPlay() const;

private:
    void AddButton(const VT51::str& name, const VT51::str& text, int x, int y, const VT51::str& graphics,
                   bool selected);
    void AddLockedButton(const VT51::str& name, int x, int y, const VT51::str& graphics);
    void MakeLevelButtons(TUserData& progress);
    // Shows the buttons of levels first..first+9 (turning `level` on) and hides the rest.
    void ShowWorldButtons(int world, unsigned level);
    void UpdateTexts();
    void UpdateFire();
    void SetFireVisible(bool visible);
    VT51::TText* FindText(const char* name);
    void SetTextPair(VT51::TText* text, VT51::TText* shadow, const VT51::str& value);

    bool mFirstButtonPending = true;
    VT51::TVec2 mButtonPos[kButtonsPerWorld];
    VT51::TText* mBestScoreText = nullptr;
    VT51::TText* mCustomersLostText = nullptr;
    VT51::TText* mBestScoreShadow = nullptr;
    VT51::TText* mCustomersLostShadow = nullptr;
    VT51::TText* mCafeNameText = nullptr;
    VT51::TText* mCafeNameShadow = nullptr;
    TAnimImage* mFire = nullptr;
    VT51::TSpritePtr mBackground;
    int mSelectedCafe = 0;
    VT51::TVec2 mFireOffset;
    // The labels of the two texts, read once, and the values last shown (-1: none yet), so an
    // unchanged frame formats nothing.
    VT51::str mBestScoreLabel;
    VT51::str mCustomersLostLabel;
    long long mShownBestScore = -1;
    long long mShownCustomersLost = -1;
};
