-- The pirate ship's level: the game window (which builds and plays the level and opens its
-- panels), the status bar with the pause button, the developers' button, the button that calls
-- the apprentice, and the tutorial's hint panel with its skip buttons.
ReadFile("scripts/level_statusbar.lua")
local kSmallButton = { "ui/startscreen/level_up.png", "ui/startscreen/level_up.png", "ui/startscreen/level_down.png" }
local kWideButton = { "ui/startscreen/wide_up.png", "ui/startscreen/wide_up.png", "ui/startscreen/wide_down.png" }
local kApprenticeButton = { "ui/surfaces/apprentice_up.png", "ui/surfaces/apprentice_up.png", "ui/surfaces/apprentice_down.png" }

SetPauseMenuCanShow(true)
SetConfirmExitCanShow(true)
-- The screen's pictures, parts of atlas pages once built (scripts/picturelists.lua).
if StartPictures then StartPictures("guests") StartPictures("{world}") end

MakeDialog{
  PS_GameLoop{ name = "ps_gameloop", x = 0, y = 0, w = 1024, h = 768,
    -- The status bar, with the pause button "ps_pause".
    LevelStatusBar("ps", PS_PanelStatus, "scripts/pirate_ship/ps_pause.lua"),
    Button{ name = "cheat", x = 12, y = 12, graphics = kSmallButton,
      command = function() CheatKey("W") end,
      Text{ name = "label", x = 0, y = 20, w = 72, h = 32, label = "lr_cheat_label" },
    },
    -- Shown by the game window while the apprentice's points are full and he is idle.
    Button{ name = "ps_apprentice", x = 20, y = 70, graphics = kApprenticeButton,
      command = function() StartApprentice() end,
    },
    -- The tutorial's hint panel: it moves itself on screen for each frame of a tutorial, and
    -- off screen (with its skip buttons) when no tutorial is shown.
    PS_PanelTutorial{ name = "ps_paneltutorial", x = 0, y = 0, w = 1024, h = 768,
      Bitmap{ name = "ps_hint", x = 312, y = 300, image = "ui/surfaces/hint_box.png",
        Text{ name = "ps_tutorialtext", x = 16, y = 12, w = 328, h = 74, label = "#" },
        Button{ name = "ps_skip_frame", x = 80, y = 88, graphics = kWideButton,
          command = function() PS_SkipFrame() end,
          Text{ name = "label", x = 0, y = 14, w = 200, h = 30, label = "lr_skip_step_label" },
        },
      },
      -- Top left, clear of the hint boxes and of the guests' order bubbles.
      Button{ name = "ps_skip", x = 96, y = 2, graphics = kWideButton,
        command = function() PS_SkipTutorial() end,
        Text{ name = "label", x = 0, y = 14, w = 200, h = 30, label = "lr_skip_label" },
      },
    },
  },
}
