-- The restaurant level of worlds 2 to 6: the game window (which builds and plays the level and
-- opens its panels), the status bar with the pause button, the developers' button and the
-- tutorial's hint panel and skip button. Levels 1 to 10 are the pirate ship's: opened here (by
-- load part 2, as the map and the developers' console open any level), they are handed on to the
-- pirate-ship screen, as load part 9 does.
-- (Without the progress functions, as in a bare script host, the restaurant window is made.)
if GetCurrLevelNum ~= nil and GetCurrLevelNum() <= 10 then
  return ReadFile("scripts/pirate_ship/ps_game_loop.lua")
end

local kSmallButton = { "ui/startscreen/level_up.png", "ui/startscreen/level_up.png", "ui/startscreen/level_down.png" }
local kWideButton = { "ui/startscreen/wide_up.png", "ui/startscreen/wide_up.png", "ui/startscreen/wide_down.png" }

SetPauseMenuCanShow(true)
SetConfirmExitCanShow(true)
-- The screen's pictures, parts of atlas pages once built (scripts/picturelists.lua).
if StartPictures then StartPictures("guests") StartPictures("{world}") end

MakeDialog{
  LR_GameLoop{ name = "lr_gameloop", x = 0, y = 0, w = 1024, h = 768,
    -- The status bar, with the pause button.
    ReadFile("scripts/log_ride/lr_panelstatus.lua"),
    Button{ name = "cheat", x = 12, y = 12, graphics = kSmallButton,
      command = function() CheatKey("W") end,
      Text{ name = "label", x = 0, y = 20, w = 72, h = 32, label = "lr_cheat_label" },
    },
    -- The tutorial's hint panel: the manager places the hint box and shows it for each step.
    LR_PanelTutorial{ name = "lr_paneltutorial", x = 0, y = 0, w = 1024, h = 768,
      Bitmap{ name = "lr_hint", x = 312, y = 300, image = "ui/surfaces/hint_box.png",
        Text{ name = "lr_tutorial_text", x = 16, y = 12, w = 328, h = 74, label = "#" },
        Button{ name = "lr_button_skip_step", x = 80, y = 88, graphics = kWideButton,
          command = function() if LR_SkipTutorialStep then LR_SkipTutorialStep() end end,
          Text{ name = "label", x = 0, y = 14, w = 200, h = 30, label = "lr_skip_step_label" },
        },
      },
    },
    Button{ name = "lr_button_skip", x = 812, y = 12, graphics = kWideButton,
      command = function() if LR_SkipTutorial then LR_SkipTutorial() end end,
      Text{ name = "label", x = 0, y = 14, w = 200, h = 30, label = "lr_skip_label" },
    },
  },
}
