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

#include "levelui/flyingstartpanel.h"

class TLRPanelStart : public TFlyingStartPanel
{
    OX_DYNAMIC_CLASS(TLRPanelStart, TFlyingStartPanel)

    static constexpr const char* kTypeName = "LR_PanelStart";
    static constexpr const char* kScriptFunction = "LR_HideStartPanel";

    TLRPanelStart();

    // How leaving the panel starts the level's tutorial: through the running level's tutorial
    // manager (nothing without one). Tests put a recorder in its place.
    static void (*sStartTutorial)(int level);

private:
    void AfterHide() override;
};
