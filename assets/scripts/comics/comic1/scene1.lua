-- The first comic: two panels with their captions; Next turns to the second panel, and after
-- it to the restaurant chooser.
local kButton = { "ui/startscreen/wide_up.png", "ui/startscreen/wide_up.png", "ui/startscreen/wide_down.png" }

local page = 1

local function Panel(n)
  return Window{ name = "page" .. n, x = 0, y = 0, w = 1024, h = 768,
    Bitmap{ name = "panel" .. n, x = 132, y = 40, image = "comics/comic1/panel" .. n .. ".png" },
    Text{ name = "caption" .. n, x = 112, y = 500, w = 800, h = 120, label = "comic1_caption" .. n },
  }
end

local function Next()
  if page == 1 then
    page = 2
    SetWindowVisible("page1", false)
    SetWindowVisible("page2", true)
  else
    ShowCutscene(-1)
  end
end

MakeDialog{
  Window{ name = "comic1", x = 0, y = 0, w = 1024, h = 768,
    Bitmap{ name = "backdrop", x = 0, y = 0, image = "ui/startscreen/backdrop.png" },
    Panel(1),
    Panel(2),
    Button{ name = "next", x = 412, y = 650, graphics = kButton, command = Next,
      Text{ name = "label", x = 0, y = 14, w = 200, h = 30, label = "comic_next" },
    },
  },
}
SetWindowVisible("page2", false)
