-- The help pages: how to play, page by page, and on the last page the nine kinds of guest,
-- alive, each with its colour mark (the VLPanelHelp4 draws them over the page). Next turns the
-- page (and closes the help after the last one); Back turns back (and closes it on the first);
-- Credits, between them, shows the credits in the help's place (their Back leads to the menu).
-- Escape is Back.
local kWide = { "ui/startscreen/wide_up.png", "ui/startscreen/wide_up.png", "ui/startscreen/wide_down.png" }
local kPages = 4

local page = 1

local function Page(n, children)
  local window = { name = "page" .. n, x = 0, y = 0, w = 1024, h = 768,
    Text{ name = "text" .. n, x = 132, y = 150, w = 760, h = 180, label = "help_page" .. n },
  }
  for _, child in ipairs(children or {}) do table.insert(window, child) end
  return Window(window)
end

local function ShowPage(n)
  SetWindowVisible("page" .. page, false)
  page = n
  SetWindowVisible("page" .. page, true)
end

local function Next()
  if page < kPages then ShowPage(page + 1) else CloseWindow() end
end

local function Back()
  if page > 1 then ShowPage(page - 1) else CloseWindow() end
end

-- The guests stand in one row on the last page, feet on the line y = 500.
local kGuests = { name = "guests", x = 0, y = 0, w = 1024, h = 768 }
for kind = 1, 9 do
  kGuests["customer" .. kind .. "x"] = 112 + (kind - 1) * 100
  kGuests["customer" .. kind .. "y"] = 500
end

-- The screen's pictures, parts of atlas pages once built (scripts/picturelists.lua).
if StartPictures then StartPictures("frontend") end

MakeDialog{
  Window{ name = "help_screen", x = 0, y = 0, w = 1024, h = 768,
    Bitmap{ name = "backdrop", x = 0, y = 0, image = "ui/startscreen/backdrop.png" },
    Bitmap{ name = "panel", x = 62, y = 40, image = "ui/help/panel.png" },
    Text{ name = "title", x = 62, y = 76, w = 900, h = 40, label = "help_title" },
    Page(1, { Bitmap{ name = "picture1", x = 362, y = 350, image = "ui/help/seat.png" } }),
    Page(2, { Bitmap{ name = "picture2", x = 362, y = 350, image = "ui/help/cook.png" } }),
    Page(3, { Bitmap{ name = "picture3", x = 362, y = 350, image = "ui/help/moods.png" } }),
    Page(4, { VLPanelHelp4(kGuests) }),
    Button{ name = "back", x = 140, y = 640, graphics = kWide, cancel = true, command = Back,
      Text{ name = "label", x = 0, y = 14, w = 200, h = 30, label = "level_stub_back" },
    },
    Button{ name = "credits", x = 412, y = 640, graphics = kWide, command = function() SwapToModal("scripts/credits.lua") end,
      Text{ name = "label", x = 0, y = 14, w = 200, h = 30, label = "help_credits" },
    },
    Button{ name = "next", x = 684, y = 640, graphics = kWide, command = Next,
      Text{ name = "label", x = 0, y = 14, w = 200, h = 30, label = "comic_next" },
    },
  },
}
for n = 2, kPages do SetWindowVisible("page" .. n, false) end
