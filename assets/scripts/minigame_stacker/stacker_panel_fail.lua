-- The stacker fail panel, after a play without a completed set: the level's message and the
-- buttons to the restaurant (0), the main menu (1) or another play (2).
ReadFile("scripts/minigame_flip_the_plate/fp_panels_end.lua")

MakeDialog{
  StackerPanelFail(FP_PanelStyle{ name = "stacker_panel_fail",
    FP_PanelBody("msg_end", FP_EndButtons(function(code) HideStackerFailPanel(code) end)) }),
}
