-- Other games: the engine's cross-promotion window filled from xsell/xsell.xml.
local kButton = { "ui/startscreen/wide_up.png", "ui/startscreen/wide_up.png", "ui/startscreen/wide_down.png" }
-- Light lettering on the dark backdrop (the site link's text brings its own): the title larger,
-- the games' lines a little smaller so a description and its link fit one line.
local function LightFont(size) return { "fonts/vagrounded.mvec", size, Color(250, 240, 215, 255) } end

-- The window centres its game buttons and the site link on the places given here.
local function GameSlot(n)
  return Window{ name = "slot" .. n, x = 10, y = 60 + (n - 1) * 60, w = 760, h = 56,
    Text{ name = "descrip" .. n, x = 0, y = 0, w = 760, h = 56, label = "#", font = LightFont(18) },
    Button{ name = "xsellbutton" .. n, x = 380, y = 28, w = 760, h = 56, command = function() LaunchGameLink(n) end },
  }
end

local slots = { name = "games", x = 0, y = 40, w = 780, h = 480 }
for n = 1, 7 do slots[#slots + 1] = GameSlot(n) end

MakeDialog{
  Window{ name = "moregames_screen", x = 0, y = 0, w = 1024, h = 768,
    Bitmap{ name = "backdrop", x = 0, y = 0, image = "ui/startscreen/backdrop.png" },
    XSellWindow{ name = "xsell", x = 122, y = 40, w = 780, h = 620,
      Text{ name = "centertext1", x = 0, y = 0, w = 780, h = 36, label = "#", font = LightFont(26) },
      Text{ name = "centertext2", x = 0, y = 36, w = 780, h = 30, label = "#", font = LightFont(20) },
      Window(slots),
      Button{ name = "gamesite", x = 190, y = 560, w = 300, h = 40, command = function() LaunchGameLink(0) end,
        Text{ name = "label", x = 0, y = 6, w = 300, h = 30, label = "menu_gamesite" },
      },
      Button{ name = "back", x = 540, y = 540, graphics = kButton, cancel = true, command = function() CloseWindow() end,
        Text{ name = "label", x = 0, y = 14, w = 200, h = 30, label = "level_stub_back" },
      },
    },
  },
}
SetupXSell()
