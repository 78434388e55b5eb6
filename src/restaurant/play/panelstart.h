// TLRPanelStart ("LR_PanelStart", laid out by scripts/log_ride/lr_panel_start.lua): opens at the
// start of every restaurant level with the level's introduction, the heroine winking and the
// start button. "LR_HideStartPanel()" starts the level's tutorial and slides it out; at the end
// it resumes the game, allows the pause menu and the exit confirmation again, switches the
// metrics to story play and closes.
//
// Children: "lr_panel", the texts "main_text_shadow" and "main_text", the start button
// "lr_start" and its disabled picture "lr_start_dis". Style keys besides the panels' own:
// "wink_x" and "wink_y", where the wink shows.
#pragma once

#include "restaurant/play/panel.h"

class TLRPanelStart : public TLRPanel
{
    OX_DYNAMIC_CLASS(TLRPanelStart, TLRPanel)

    static constexpr const char* kTypeName = "LR_PanelStart";
    static constexpr const char* kScriptFunction = "LR_HideStartPanel";

    TLRPanelStart();

    void Init(VT51::TWindowStyle& style) override;
    void PostDraw() override;

    const VT51::TAnimatedSpritePtr& GetWink() const { return mWink; }

    // How leaving the panel starts the level's tutorial: through the running level's tutorial
    // manager (nothing without one). Tests put a recorder in its place.
    static void (*sStartTutorial)(int level);

private:
    void FindButtons() override;
    void OnShow() override;
    void OnHide() override;
    void AfterHide() override;
    void OnCurveFrame() override;
    void EnterEnd() override;
    void ExitEnd() override;

    VT51::TAnimatedSpritePtr mWink;
    VT51::TVec2 mWinkAt;
    VT51::TWindow* mStart = nullptr;
    VT51::TWindow* mStartDisabled = nullptr;
};
