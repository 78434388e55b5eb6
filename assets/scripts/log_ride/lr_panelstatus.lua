-- The level's status bar, for the game window's layout (lr_game_loop.lua puts
-- ReadFile("scripts/log_ride/lr_panelstatus.lua") among its children): the level, the score,
-- the target, the open and closed signs and the pause button over the bar's own sprites (the
-- clock dial, the lamps and the progress bars). It slides up from below the screen.
local kPause = { "ui/startscreen/level_up.png", "ui/startscreen/level_up.png", "ui/startscreen/level_down.png" }

return LR_PanelStatus{ name = "lr_panelstatus", x = 0, y = 768, w = 1024, h = 100,
  start_pos_x = 0, start_pos_y = 768, end_pos_x = 0, end_pos_y = 668, move_speed = 400,
  timer_pos_x = 60, timer_pos_y = 50, lamps_pos_x = 560, lamps_pos_y = 22,
  progress_pos_x = 440, progress_pos_y = 44,
  Bitmap{ name = "lr_status_back", x = 0, y = 10, image = "ui/surfaces/status_back.png" },
  Text{ name = "lr_level_shade", x = 112, y = 32, w = 200, h = 30, label = "#" },
  Text{ name = "lr_level", x = 110, y = 30, w = 200, h = 30, label = "#" },
  Text{ name = "lr_score", x = 440, y = 64, w = 240, h = 30, label = "#" },
  Text{ name = "lr_goal_expert", x = 700, y = 40, w = 200, h = 30, label = "#" },
  Text{ name = "lr_open", x = 260, y = 40, w = 140, h = 30, label = "lr_open" },
  Text{ name = "lr_closed", x = 260, y = 40, w = 140, h = 30, label = "lr_closed" },
  Button{ name = "lr_pause", x = 940, y = 14, graphics = kPause,
    command = function() DoModal("scripts/log_ride/lr_pause.lua") end,
    Text{ name = "label", x = 0, y = 20, w = 72, h = 32, label = "lr_pause_label" },
  },
}
