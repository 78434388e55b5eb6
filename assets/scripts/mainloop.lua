-- The game's main script: the main menu, opened again whenever a screen returns to it
-- (QuitToMainMenu pops every screen above the bottom one).

-- The screen that QuitToMainMenu comes back to.
local kStartScreen = "scripts/mainmenu.lua"

-- A screen not built yet: its title (the string "<name>_title") on a panel and one button. The
-- button runs goOn, which moves the game on as the real screen will; without it, it goes back.
function PlaceholderScreen(name, goOn, buttonLabel)
  local kButton = { "ui/startscreen/wide_up.png", "ui/startscreen/wide_up.png", "ui/startscreen/wide_down.png" }
  MakeDialog{
    Window{ name = name, x = 0, y = 0, w = 1024, h = 768,
      Bitmap{ name = "backdrop", x = 0, y = 0, image = "ui/startscreen/backdrop.png" },
      Window{ name = "panel_holder", x = kCenter, y = kCenter, w = 480, h = 300,
        Bitmap{ name = "panel", x = 0, y = 0, image = "ui/startscreen/panel.png" },
        Text{ name = "title", x = 0, y = 40, w = 480, h = 120, label = name .. "_title" },
        Button{ name = "go_on", x = 140, y = 200, graphics = kButton, command = goOn or function() CloseWindow() end,
          Text{ name = "label", x = 0, y = 14, w = 200, h = 30, label = buttonLabel or "level_stub_back" },
        },
      },
    },
  }
end

return function()
  -- Every text is set in the game's display font unless its window names another.
  SetDefaultStyle{ font = { "fonts/vagrounded.mvec", 20, Color(42, 30, 60, 255) } }
  while true do
    DoModal(kStartScreen)
  end
end
