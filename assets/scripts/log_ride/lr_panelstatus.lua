-- The level's status bar, for the game window's layout (lr_game_loop.lua puts
-- ReadFile("scripts/log_ride/lr_panelstatus.lua") among its children): the restaurant levels'
-- status bar under the log ride's names.
ReadFile("scripts/level_statusbar.lua")
return LevelStatusBar("lr", LR_PanelStatus, "scripts/log_ride/lr_pause.lua")
