// TFlyingStartPanel: the flying panel that opens every level with the level's introduction, the
// heroine winking and the start button. Once the board has arrived the wink plays "main" beside
// the lamps' "start"; the script function hides the wink and swaps the start button for its
// disabled picture; at the end of the exit the closing lines run (they allow the pause menu and
// the exit confirmation again, resume the game and close), the play-time metrics switch to the
// story level and the fade count goes down.
//
// Style keys besides the flying panel's own: "wink_x" and "wink_y", where the wink shows.
#pragma once

#include "levelui/flyingpanel.h"

class TFlyingStartPanel : public TFlyingPanel
{
    OX_CLASS(TFlyingStartPanel, TFlyingPanel)

    // The closing lines of every start panel.
    static const char* const kClosingLines[4];

    // When the start button shows over its disabled picture.
    enum eStartButton
    {
        kShownWhileEntering, // from the first frame of the entry; once pressed, disabled until gone
        kShownWhileFlying,   // on every frame of either curve, the exit included
    };

    void Init(VT51::TWindowStyle& style) override;
    void PostDraw() override;

    const VT51::TAnimatedSpritePtr& GetWink() const { return mWink; }

protected:
    TFlyingStartPanel(const TDesign& design, const char* startButton, const char* startDisabled,
                      eStartButton startButtonShows);

    void FindButtons() override;
    void OnShow() override;
    void OnHide() override;
    void OnCurveFrame() override;
    void EnterEnd() override;
    void ExitEnd() override;

private:
    const char* mStartName;
    const char* mStartDisabledName;
    eStartButton mStartButtonShows;
    VT51::TAnimatedSpritePtr mWink;
    VT51::TVec2 mWinkAt;
    VT51::TWindow* mStart = nullptr;
    VT51::TWindow* mStartDisabled = nullptr;
};
