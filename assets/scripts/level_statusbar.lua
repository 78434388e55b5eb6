-- The restaurant levels' status bar, shared by the worlds' game window layouts: the level, the
-- score, the target, the open and closed signs and the pause button over the bar's own sprites
-- (the clock dial, the lamps and the progress bars). It slides up from below the screen.
-- LevelStatusBar(prefix, window type, pause script) names the bar "<prefix>_panelstatus" and its
-- children "<prefix>_level", "<prefix>_score" and so on, as each world's status panel looks
-- them up.
local kPause = { "ui/startscreen/level_up.png", "ui/startscreen/level_up.png", "ui/startscreen/level_down.png" }

function LevelStatusBar(prefix, windowType, pauseScript)
  local function named(name) return prefix .. "_" .. name end
  return windowType{ name = named("panelstatus"), x = 0, y = 768, w = 1024, h = 100,
    start_pos_x = 0, start_pos_y = 768, end_pos_x = 0, end_pos_y = 668, move_speed = 400,
    timer_pos_x = 60, timer_pos_y = 50, lamps_pos_x = 560, lamps_pos_y = 22,
    progress_pos_x = 440, progress_pos_y = 44,
    Bitmap{ name = named("status_back"), x = 0, y = 10, image = "ui/surfaces/status_back.png" },
    Text{ name = named("level_shade"), x = 112, y = 32, w = 200, h = 30, label = "#" },
    Text{ name = named("level"), x = 110, y = 30, w = 200, h = 30, label = "#" },
    Text{ name = named("score"), x = 440, y = 64, w = 240, h = 30, label = "#" },
    Text{ name = named("goal_expert"), x = 700, y = 40, w = 200, h = 30, label = "#" },
    Text{ name = named("open"), x = 260, y = 40, w = 140, h = 30, label = "lr_open" },
    Text{ name = named("closed"), x = 260, y = 40, w = 140, h = 30, label = "lr_closed" },
    Button{ name = named("pause"), x = 940, y = 14, graphics = kPause,
      command = function() DoModal(pauseScript) end,
      Text{ name = "label", x = 0, y = 20, w = 72, h = 32, label = "lr_pause_label" },
    },
  }
end
