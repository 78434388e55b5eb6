-- The stacker start panel: the level's message and the start button (code 0), which sends the
-- panel out and lets play begin; beside it the skip button (code 1), which leaves the minigame for
-- the restaurant, only when the screen allows the skip ("StackerAllowSkip()" is 1: not while the
-- first visit's tutorial is still to be played). The panels' look is flip the plate's.
ReadFile("scripts/minigame_flip_the_plate/fp_panels.lua")

local canSkip = StackerAllowSkip ~= nil and StackerAllowSkip() == 1

MakeDialog{
  StackerPanelStart(FP_PanelStyle{ name = "stacker_panel_start",
    FP_PanelBody("msg_start", FP_StartButtons(canSkip, function(code) HideStackerStartPanel(code) end)) }),
}
