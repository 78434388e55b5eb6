-- The chooseplayer screen's place: its title and a way back, until the screen itself is built.
local kButton = { "ui/startscreen/wide_up.png", "ui/startscreen/wide_up.png", "ui/startscreen/wide_down.png" }

MakeDialog{
  Window{ name = "chooseplayer", x = 0, y = 0, w = 1024, h = 768,
    Bitmap{ name = "backdrop", x = 0, y = 0, image = "ui/startscreen/backdrop.png" },
    Window{ name = "panel_holder", x = kCenter, y = kCenter, w = 480, h = 300,
      Bitmap{ name = "panel", x = 0, y = 0, image = "ui/startscreen/panel.png" },
      Text{ name = "title", x = 0, y = 40, w = 480, h = 40, label = "chooseplayer_title" },
      Button{ name = "back", x = 140, y = 200, graphics = kButton, command = function() CloseWindow() end,
        Text{ name = "label", x = 0, y = 14, w = 200, h = 30, label = "level_stub_back" },
      },
    },
  },
}
