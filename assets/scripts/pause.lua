-- The general pause panel: the game clock stops until "resume" is pressed; "tomainmenu" leaves the
-- screen for the main menu without playing on (a level left so records no result). A screen's own
-- pause script names its panel in PausePanelName and reads this one.
local kButton = { "ui/startscreen/wide_up.png", "ui/startscreen/wide_up.png", "ui/startscreen/wide_down.png" }
local name = PausePanelName or "panel_pause"
PausePanelName = nil

SetGamePause(true)
-- The dialog carries the panel's name too: the Escape key and a lost focus look for a pause
-- panel by the name of the top modal window.
MakeDialog{ name = name,
  Window{ name = name, x = kCenter, y = kCenter, w = 480, h = 300,
    Bitmap{ name = "panel", x = 0, y = 0, image = "ui/startscreen/panel.png" },
    Text{ name = "title", x = 0, y = 40, w = 480, h = 40, label = "pause_title" },
    Button{ name = "resume", x = 30, y = 200, graphics = kButton,
            command = function() SetGamePause(false); CloseWindow() end,
      Text{ name = "label", x = 0, y = 14, w = 200, h = 30, label = "pause_resume" },
    },
    Button{ name = "tomainmenu", x = 250, y = 200, graphics = kButton,
            command = function() SetGamePause(false); QuitToMainMenu() end,
      Text{ name = "label", x = 0, y = 14, w = 200, h = 30, label = "pause_main_menu" },
    },
  },
}
