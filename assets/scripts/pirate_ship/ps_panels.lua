-- What the pirate ship's panels share with the log ride's (scripts/log_ride/lr_panels.lua: the
-- curves, the lamps' place, the button pictures and the body with its two texts), with the
-- pirate ship's board name. Read by ps_panel_start.lua, ps_panel_win.lua and ps_panel_fail.lua.
ReadFile("scripts/log_ride/lr_panels.lua")

function PS_PanelBody(buttons)
  return LR_PanelBody(buttons, "ps_panel")
end
