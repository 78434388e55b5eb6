-- A comic screen: its pages one after the other, each a panel picture above its caption, and one
-- Next button (Escape presses it) that turns to the following page and, on the last, runs the
-- comic's ending.
--   ReadFile("scripts/comics/comic_pages.lua"){ name = "comic2", pages = 3, ending = function() ... end }
-- The panels are "comics/<name>/panel<n>.png", the captions the strings "<name>_caption<n>"; the
-- windows are "<name>", "page<n>", "panel<n>", "caption<n>" and "next".
local kButton = { "ui/startscreen/wide_up.png", "ui/startscreen/wide_up.png", "ui/startscreen/wide_down.png" }

return function(comic)
  local page = 1
  local ended = false

  local function Next()
    if page < comic.pages then
      SetWindowVisible("page" .. page, false)
      page = page + 1
      SetWindowVisible("page" .. page, true)
    elseif not ended then
      -- A second tap while the next screen is being opened must not run the ending twice.
      ended = true
      comic.ending()
    end
  end

  local screen = { name = comic.name, x = 0, y = 0, w = 1024, h = 768,
    Bitmap{ name = "backdrop", x = 0, y = 0, image = "ui/startscreen/backdrop.png" },
  }
  for n = 1, comic.pages do
    table.insert(screen, Window{ name = "page" .. n, x = 0, y = 0, w = 1024, h = 768,
      Bitmap{ name = "panel" .. n, x = 132, y = 40, image = "comics/" .. comic.name .. "/panel" .. n .. ".png" },
      Text{ name = "caption" .. n, x = 112, y = 500, w = 800, h = 120, label = comic.name .. "_caption" .. n },
    })
  end
  -- Next is the comic's only way on: Escape presses it too.
  table.insert(screen, Button{ name = "next", x = 412, y = 650, graphics = kButton, cancel = true, command = Next,
    Text{ name = "label", x = 0, y = 14, w = 200, h = 30, label = "comic_next" },
  })

  if StartComicsTimer then StartComicsTimer() end
  MakeDialog{ Window(screen) }
  for n = 2, comic.pages do
    SetWindowVisible("page" .. n, false)
  end
end
