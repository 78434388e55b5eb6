// The three panels that frame every minigame's play, one design for all four games: the start
// panel before play (start, or skip the minigame), the continue panel after a play with at least
// one completed set and the fail panel after one without (on to the restaurant, to the main menu,
// or play again). Each is a flying panel (levelui/flyingpanel.h) made by its layout script,
// which the game's screen window opens with "DoModal": its body "panel" flies in on the interface
// timer while the fade dims the game, the lamps light on the same timer (so a paused game does
// not stop them) and the fade count rises; the buttons call the panel's script function with a
// code ("HideFpContinuePanel(1)"), which flies it out; at the end of the exit it runs what the
// code chooses, closes its modal ("CloseWindow()") and lowers the fade count (only when it raised
// it: a Hide while entering lights no lamp and keeps the count).
//
// Exits. Continue and fail panels: "SetGamePause(false)", then by the code 0 the screen's "to the
// restaurant" line, 1 its "to the main menu" line, any other code its "play again" line, then
// "CloseWindow()". Start panel, code 0: "mg_skipped" 0, the start panel's closing lines (pause
// menu and exit confirmation allowed, game resumed, closed), tutorial step 0 resumed in the
// games that ask for it, the play-time metrics switched to the minigame; any other code: "mg_skipped"
// 1, the "to the restaurant" line, "CloseWindow()", the metrics switched to the story.
//
// Layout: style keys "enter_curve", "exit_curve", "lamps_x", "lamps_y"; children "panel" (the
// body), the text windows "msg_start" and "msg_start_sh" (start) or "msg_end" and "msg_end_sh"
// (continue, fail), which show the string-table text of the label the game's level stored under
// the game's key ("fp_msg_start", ...); the start panel's "start" button, hidden while the panel
// flies, and its disabled look "start_dis". A missing child is named in a debug line and left out.
#pragma once

#include "levelui/flyingpanel.h"

// What tells one game's panels from another's.
struct TMgPanelGame
{
    // The designs of the start, continue and fail panels (body, script function, lamps, code).
    TFlyingPanel::TDesign start;
    TFlyingPanel::TDesign won;
    TFlyingPanel::TDesign failed;
    // The data-container keys of the three panels' message labels.
    const char* startLabelKey;
    const char* wonLabelKey;
    const char* failedLabelKey;
    // The screen window's script lines: on to the restaurant, to the main menu, play again.
    const char* toMainGame;
    const char* toMainMenu;
    const char* resetLevel;
    // Starting play also resumes the tutorial's step 0.
    bool startResumesTutorial;
};

namespace mg_panels {

extern const TMgPanelGame kFlipThePlate;
extern const TMgPanelGame kHiddenObject;
extern const TMgPanelGame kStacker;
extern const TMgPanelGame kUpInTheAir;

} // namespace mg_panels

// What the three kinds share: the game's row and the message texts.
class TVLMgPanel : public TFlyingPanel
{
    OX_CLASS(TVLMgPanel, TFlyingPanel)

    void PostChildrenInit(VT51::TWindowStyle& style) override;

protected:
    // The message's label under the key, shown by the text window and its shadow ("_sh").
    TVLMgPanel(const TMgPanelGame& game, const TDesign& design, const char* labelKey, const char* message);

    const TMgPanelGame& Game() const { return mGame; }

private:
    const TMgPanelGame& mGame;
    const char* mLabelKey;
    const char* mMessage;
};

class TVLMgPanelStart : public TVLMgPanel
{
    OX_CLASS(TVLMgPanelStart, TVLMgPanel)

protected:
    explicit TVLMgPanelStart(const TMgPanelGame& game);

    void FindButtons() override;
    void OnShow() override;
    void OnHide() override;
    void EnterEnd() override;
    void ExitEnd() override;

private:
    VT51::TWindow* mStart = nullptr;
    VT51::TWindow* mStartDisabled = nullptr;
};

// The continue and fail panels.
class TVLMgPanelEnd : public TVLMgPanel
{
    OX_CLASS(TVLMgPanelEnd, TVLMgPanel)

    enum eResult
    {
        kContinue, // at least one set completed
        kFail,
    };

protected:
    TVLMgPanelEnd(const TMgPanelGame& game, eResult result);

    void ExitEnd() override;
};

// One member of the design: its class (named by its GetTypeName), its window type, its kind and
// what its kind's constructor takes.
#define OX_MG_PANEL(TClass, TKind, typeName, ...)          \
    class TClass : public TKind                            \
    {                                                      \
        OX_DYNAMIC_CLASS(TClass, TKind)                    \
        static constexpr const char* kTypeName = typeName; \
        TClass() : TKind(__VA_ARGS__) {}                   \
    }

OX_MG_PANEL(TVLFpPanelStart, TVLMgPanelStart, "FpPanelStart", mg_panels::kFlipThePlate);
OX_MG_PANEL(TVLFpPanelContinue, TVLMgPanelEnd, "FpPanelContinue", mg_panels::kFlipThePlate, kContinue);
OX_MG_PANEL(TVLFpPanelFail, TVLMgPanelEnd, "FpPanelFail", mg_panels::kFlipThePlate, kFail);

OX_MG_PANEL(TVLHogPanelStart, TVLMgPanelStart, "HogPanelStart", mg_panels::kHiddenObject);
OX_MG_PANEL(TVLHogPanelContinue, TVLMgPanelEnd, "HogPanelContinue", mg_panels::kHiddenObject, kContinue);
OX_MG_PANEL(TVLHogPanelFail, TVLMgPanelEnd, "HogPanelFail", mg_panels::kHiddenObject, kFail);

OX_MG_PANEL(TVLStackerPanelStart, TVLMgPanelStart, "StackerPanelStart", mg_panels::kStacker);
OX_MG_PANEL(TVLStackerPanelContinue, TVLMgPanelEnd, "StackerPanelContinue", mg_panels::kStacker, kContinue);
OX_MG_PANEL(TVLStackerPanelFail, TVLMgPanelEnd, "StackerPanelFail", mg_panels::kStacker, kFail);

OX_MG_PANEL(TVLUaPanelStart, TVLMgPanelStart, "UaPanelStart", mg_panels::kUpInTheAir);
OX_MG_PANEL(TVLUaPanelContinue, TVLMgPanelEnd, "UaPanelContinue", mg_panels::kUpInTheAir, kContinue);
OX_MG_PANEL(TVLUaPanelFail, TVLMgPanelEnd, "UaPanelFail", mg_panels::kUpInTheAir, kFail);

#undef OX_MG_PANEL
