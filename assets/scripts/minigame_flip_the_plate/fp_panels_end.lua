-- The buttons of the flip-the-plate continue and fail panels: on to the restaurant (code 0),
-- to the main menu (code 1) and play again (code 2), each calling the panel's script function.
-- Read by fp_panel_continue.lua and fp_panel_fail.lua.
ReadFile("scripts/minigame_flip_the_plate/fp_panels.lua")

function FP_EndButtons(hide)
  return {
    FP_PanelButton("restaurant", 30, 160, "mg_restaurant_label", function() hide(0) end),
    FP_PanelButton("main_menu", 250, 160, "mg_main_menu_label", function() hide(1) end),
    FP_PanelButton("play_again", 140, 226, "mg_play_again_label", function() hide(2) end),
  }
end
