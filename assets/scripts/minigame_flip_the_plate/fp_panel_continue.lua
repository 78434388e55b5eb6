-- The flip-the-plate continue panel, after a play with at least one completed set: the level's
-- message and the buttons to the restaurant, the main menu or another play.
ReadFile("scripts/minigame_flip_the_plate/fp_panels_end.lua")

MakeDialog{
  FpPanelContinue(FP_PanelStyle{ name = "fp_panel_continue",
    FP_PanelBody("msg_end", FP_EndButtons(function(code) HideFpContinuePanel(code) end)) }),
}
