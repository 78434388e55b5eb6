-- The restaurant level's pause panel: the game clock stops until "resume" is pressed.
local kButton = { "ui/startscreen/wide_up.png", "ui/startscreen/wide_up.png", "ui/startscreen/wide_down.png" }

SetGamePause(true)
MakeDialog{
  Window{ name = "lr_panel_pause", x = kCenter, y = kCenter, w = 480, h = 300,
    Bitmap{ name = "panel", x = 0, y = 0, image = "ui/startscreen/panel.png" },
    Text{ name = "title", x = 0, y = 40, w = 480, h = 40, label = "pause_title" },
    Button{ name = "resume", x = 140, y = 200, graphics = kButton,
            command = function() SetGamePause(false); CloseWindow() end,
      Text{ name = "label", x = 0, y = 14, w = 200, h = 30, label = "pause_resume" },
    },
  },
}
