-- The log ride's level screen, until the restaurant level is built: the level's number, time,
-- goal and expert goal, and a button back to the start screen.
local kButton = { "ui/startscreen/wide_up.png", "ui/startscreen/wide_up.png", "ui/startscreen/wide_down.png" }

-- A line of the panel: the string-table text with the value put in.
local function Line(name, y, label, value)
  return Text{ name = name, x = 0, y = y, w = 480, h = 36, label = "#" .. GetString(label, value) }
end

SetPauseMenuCanShow(false)
MakeDialog{
  Window{ name = "lr_level_stub", x = 0, y = 0, w = 1024, h = 768,
    Bitmap{ name = "backdrop", x = 0, y = 0, image = "ui/startscreen/backdrop.png" },
    Window{ name = "lr_level_panel", x = kCenter, y = kCenter, w = 480, h = 300,
      Bitmap{ name = "panel", x = 0, y = 0, image = "ui/startscreen/panel.png" },
      Line("level", 30, "level_stub_level", GetCurrLevelNumStr()),
      Line("time", 80, "level_stub_time", tostring(GetLevelTime() - GetLevelTime() % 1)),
      Line("goal", 115, "level_stub_goal", GetLevelGoalStr()),
      Line("expert", 150, "level_stub_expert", GetLevelExpertStr()),
      Button{ name = "back", x = 140, y = 220, graphics = kButton, command = function() QuitToMainMenu() end,
        Text{ name = "label", x = 0, y = 14, w = 200, h = 30, label = "level_stub_back" },
      },
    },
  },
}
