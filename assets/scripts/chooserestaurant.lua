-- The restaurant chooser, until the world map takes its place: the current level and a button
-- for each level of the log ride (11 to 20), and a way back to the menu.

local kLevelButton = { "ui/startscreen/level_up.png", "ui/startscreen/level_up.png", "ui/startscreen/level_down.png" }
local kButton = { "ui/startscreen/wide_up.png", "ui/startscreen/wide_up.png", "ui/startscreen/wide_down.png" }
local kFirstLevel, kLastLevel = 11, 20
local kColumns = 5

-- Starts a level of the log ride in the mode chosen in the menu.
local function PlayLevel(level)
  SetCurrLevelNum(level)
  SetLoadPart(11)
  LuaLoader()
end

local function LevelButton(level)
  local index = level - kFirstLevel
  return Button{ name = "level" .. level, x = (index % kColumns) * 88, y = (index - index % kColumns) / kColumns * 88,
    graphics = kLevelButton, command = function() PlayLevel(level) end,
    Text{ name = "label", x = 0, y = 20, w = 72, h = 36, label = "#" .. GetString("startscreen_level", tostring(level)) },
  }
end

local buttons = { name = "levels", x = (480 - (kColumns * 88 - 16)) / 2, y = 120, w = kColumns * 88, h = 160 }
for level = kFirstLevel, kLastLevel do
  buttons[#buttons + 1] = LevelButton(level)
end

MakeDialog{
  Window{ name = "chooserestaurant", x = 0, y = 0, w = 1024, h = 768,
    Bitmap{ name = "backdrop", x = 0, y = 0, image = "ui/startscreen/backdrop.png" },
    Window{ name = "panel_holder", x = kCenter, y = kCenter, w = 480, h = 380,
      Bitmap{ name = "panel", x = 0, y = 0, image = "ui/startscreen/panel.png" },
      Text{ name = "title", x = 0, y = 20, w = 480, h = 40, label = "startscreen_title" },
      Text{ name = "current_level", x = 0, y = 70, w = 480, h = 36,
        label = "#" .. GetString("startscreen_current_level", GetCurrLevelNumStr()) },
      Window(buttons),
      Button{ name = "back", x = 140, y = 310, graphics = kButton, command = function() QuitToMainMenu() end,
        Text{ name = "label", x = 0, y = 14, w = 200, h = 30, label = "level_stub_back" },
      },
    },
  },
}
