-- The up-in-the-air fail panel, after a play without a completed set: the level's message and
-- the buttons to the restaurant, the main menu or another play.
ReadFile("scripts/minigame_flip_the_plate/fp_panels_end.lua")

MakeDialog{
  UaPanelFail(FP_PanelStyle{ name = "ua_panel_fail",
    FP_PanelBody("msg_end", FP_EndButtons(function(code) HideUaFailPanel(code) end)) }),
}
