-- The up-in-the-air continue panel, after a play with at least one completed set: the level's
-- message and the buttons to the restaurant, the main menu or another play.
ReadFile("scripts/minigame_flip_the_plate/fp_panels_end.lua")

MakeDialog{
  UaPanelContinue(FP_PanelStyle{ name = "ua_panel_continue",
    FP_PanelBody("msg_end", FP_EndButtons(function(code) HideUaContinuePanel(code) end)) }),
}
