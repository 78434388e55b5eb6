-- The stacker continue panel, after a play with at least one completed set: the level's message
-- and the buttons to the restaurant (0), the main menu (1) or another play (2).
ReadFile("scripts/minigame_flip_the_plate/fp_panels_end.lua")

MakeDialog{
  StackerPanelContinue(FP_PanelStyle{ name = "stacker_panel_continue",
    FP_PanelBody("msg_end", FP_EndButtons(function(code) HideStackerContinuePanel(code) end)) }),
}
