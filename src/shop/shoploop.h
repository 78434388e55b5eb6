// TSHShopLoop: the shop between two levels of a world ("SHShopLoop", laid out by
// scripts/sh_shop_loop.lua). On its first frame it builds the shop of the current world: the
// dimmed restaurant preview, the upgrade list with its room objects and entries, and on the first
// shop of the story the shop tutorial. It fades in from black, runs the list every frame, shows
// the selection's description and the cash, and fades out to black when the player continues
// (the purchases are stored and the minigame starts) or goes to the main menu (nothing of this
// visit is stored).
//
// Touches: a touch selects the entry under it; a second touch on the same entry made within
// 400 ms of the first (by the input's own time, however late a slow frame handles it) presses it,
// and the release opens the buy panel for the pressed entry.
//
// Script functions, published while the window lives: ToMenu(), ToGame(), RollLeft(),
// RollRight(), Upgrade(), EnableContinue(), DisableContinue().
#pragma once

#include <cstdint>
#include <memory>

#include "levelui/blackfade.h"
#include "ox/str.h"
#include "ox/window.h"

namespace VT51 {
class TButton;
class TText;
} // namespace VT51

class TSHLevel;
class TSHPanelTutorial;
class TSHUpgradesList;

class TSHShopLoop : public VT51::TWindow
{
    OX_DYNAMIC_CLASS(TSHShopLoop, VT51::TWindow)

    static constexpr const char* kTypeName = "SHShopLoop";
    // A second touch on the same entry within this time presses it.
    static constexpr unsigned kDoubleTapMs = 400;
    // The developer's reload key.
    static constexpr signed char kReloadKey = 82;
    // The longest the shop waits for its pictures' atlases (a loader thread that builds nothing
    // more is not waited for; the pictures then load on their own).
    static constexpr uint32_t kMostPictureWaitMs = 3000;

    enum eExit
    {
        kExitStay = 0, // rebuild once the screen is empty
        kExitMinigame = 1,
        kExitMainMenu = 2,
    };

    TSHShopLoop();
    ~TSHShopLoop() override;

    void Init(VT51::TWindowStyle& style) override;
    void PostChildrenInit(VT51::TWindowStyle& style) override;
    void Draw() override;
    void PostDraw() override;
    bool OnTaskAnimate() override;
    bool OnMouseDown(const VT51::TPoint& point) override;
    // A touch at the point made at that time of the program's clock (OnMouseDown's, with the
    // time the player made the touch being handled).
    void TouchDown(const VT51::TPoint& point, uint32_t madeAt);
    bool OnMouseUp(const VT51::TPoint& point) override;
    bool OnMouseMove(const VT51::TPoint& point) override;
    bool OnMouseLeave() override;
    bool OnKeyDown(signed char key, unsigned modifiers) override;

    // ---- script functions ----
    void ToMenu();
    void ToGame();
    void RollLeft();
    void RollRight();
    void Upgrade();
    void EnableContinue();
    void DisableContinue();

    // The arrows show when the list holds more entries than it shows at once; their panels
    // otherwise.
    void UpdateArrows();
    // The pictures of the world's shop lists ("{world}" and "shop_{world}") are built, or none
    // is building: the shop can be built without a draw waiting for the loader thread.
    bool PicturesReady();
    void LevelStart();
    // Fades out and builds the shop anew.
    void Reset();
    // One fade step each; true once complete.
    bool Showing();
    bool Hiding();

    // The guide context of the world's shop ("log_ride_shop"; "_shop" in the first world).
    static VT51::str GuideContext(int world);

    TSHLevel* GetPreview() const { return mPreview.get(); }
    TSHUpgradesList* GetList() const { return mList.get(); }
    // The description line: why the last double tap bought nothing, else the selection's
    // description, else how to buy.
    VT51::str DescriptionLine() const;
    int GetExitMode() const { return mExitMode; }
    bool IsShowing() const { return mShowing; }
    bool IsHiding() const { return mHiding; }
    float GetFadeAlpha() const { return mFade.GetAlpha(); }

private:
    // When the player made the touch being handled: the window manager's input time (the
    // program's clock without one).
    static uint32_t TouchTime();
    // The description and cash texts, rewritten only when they change.
    void UpdateTexts();
    void ShowMessage(const char* label);
    // A double tap on a step the player cannot buy: the description says why.
    void ExplainRefusal(int id);
    void DeleteShop();

    std::unique_ptr<TSHLevel> mPreview;
    std::unique_ptr<TSHUpgradesList> mList;
    TSHPanelTutorial* mTutorialPanel = nullptr;
    VT51::TButton* mLeftArrow = nullptr;
    VT51::TButton* mRightArrow = nullptr;
    VT51::TWindow* mLeftArrowPanel = nullptr;
    VT51::TWindow* mRightArrowPanel = nullptr;
    VT51::TButton* mToMainMenu = nullptr;
    VT51::TButton* mContinue = nullptr;
    VT51::TText* mDescription = nullptr;
    VT51::TText* mCash = nullptr;
    int mExitMode = kExitStay;
    // None until the first touch on an entry.
    int mLastTouchedId = -1;
    uint32_t mLastTouchTime = 0; // when the player made the touch that selected it
    bool mShowing = false;
    bool mHiding = false;
    // When the shop began waiting for its pictures (0: not waiting).
    uint32_t mPictureWaitStart = 0;
    TBlackFade mFade;
    // What the texts show now, so that an idle frame lays out no text.
    VT51::str mShownDescription;
    // Why the last double tap bought nothing; empty when it did or no double tap came.
    VT51::str mRefusal;
    long long mShownCash = -1;
};
