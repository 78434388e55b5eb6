-- The hidden-object continue panel, after a play with at least one completed set: the level's
-- message and the buttons to the restaurant, the main menu or another play.
ReadFile("scripts/minigame_flip_the_plate/fp_panels_end.lua")

MakeDialog{
  HogPanelContinue(FP_PanelStyle{ name = "hog_panel_continue",
    FP_PanelBody("msg_end", FP_EndButtons(function(code) HideHogContinuePanel(code) end)) }),
}
