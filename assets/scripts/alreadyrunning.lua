-- The game's main script when another start of the game is running on the same saves: this one
-- opens none of them. A window tells the player so; Close (Enter or Escape too) or closing the
-- window ends this start, and it ends by itself after 20 seconds.

local kButton = { "ui/startscreen/wide_up.png", "ui/startscreen/wide_up.png", "ui/startscreen/wide_down.png" }
local kEndsAfterMs = 20000

local function Quit()
  PostMessage(CreateNamedMessage(kQuitNow, "alreadyrunning"))
end

return function()
  SetDefaultStyle{ font = { "fonts/vagrounded.mvec", 20, Color(42, 30, 60, 255) } }
  local endTime = GetTimer() + kEndsAfterMs
  PushModal("scripts/alreadyrunning.lua")
  MakeDialog{ name = "alreadyrunning",
    Window{ name = "alreadyrunning", x = 0, y = 0, w = 1024, h = 768,
      Bitmap{ name = "backdrop", x = 0, y = 0, image = "ui/startscreen/backdrop.png" },
      Window{ name = "panel_holder", x = kCenter, y = kCenter, w = 480, h = 300,
        Bitmap{ name = "panel", x = 0, y = 0, image = "ui/startscreen/panel.png" },
        Text{ name = "title", x = 0, y = 30, w = 480, h = 40, label = "alreadyrunning_title" },
        Text{ name = "text", x = 40, y = 84, w = 400, h = 110, label = "alreadyrunning_text" },
        Button{ name = "ok", x = 140, y = 212, graphics = kButton, command = Quit, default = true, cancel = true,
          Text{ name = "label", x = 0, y = 14, w = 200, h = 30, label = "alreadyrunning_close" },
        },
      },
    },
  }
  DoFitToChildren()
  while GetTimer() < endTime do
    WaitForMessage(endTime - GetTimer())
  end
  Quit()
end
