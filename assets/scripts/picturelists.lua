-- The game's pictures in texture atlases: one list per screen or world. A screen starts its lists
-- (StartPictures) before it makes its windows; once they are built, the pictures it names are
-- parts of a few atlas pages and a whole frame draws in a few batches; the names stay those of
-- the picture files.
-- The lists walk folders when they load, so a picture added to a folder joins its atlas.
--
--   menu, frontend          the main menu and the other front-end screens (kept for good)
--   guests                  every guest kind, one atlas each (a guest's parts share a page)
--   <world>                 a restaurant world: room, kitchen, items, effects, heroine, apprentice,
--                           what every guest shows (moods, clouds) and the level interface
--   shop_<world>            the shop's pictures of that world
--   minigame_<game>_<world> a minigame in that world
-- Starting a list of one world gives up the lists of the other worlds.

-- Every name gets these flags. An asset list takes an animation "x.xml" to bring along every
-- name that begins with "x" (its frames); a flagged name does not end in ".xml", so a guest's
-- "legs.xml" leaves its "legs_mask.xml" in the atlas (the lists leave out the sheets
-- themselves). "norotate" keeps every picture upright in its page: the game scales and clips
-- pictures (the fades, the progress bars), which a turned part of a page does not draw alike.
SetFlags("", "atlas,norotate")

local kWorlds = { "pirate_ship", "log_ride", "haunted_house", "submarine", "tree_top", "gold_mine" }

local function StartsWith(name, prefix)
  return string.sub(name, 1, #prefix) == prefix
end

-- The pictures and animations below the folder (into sub-folders unless options.shallow), each
-- by its own name, leaving out an animation's sheet ("x.png" beside "x.xml": the animation brings
-- its frames) and the names that begin with one of options.except (with options.only, every name
-- that begins with none of those).
local function Pictures(folder, options)
  options = options or {}
  return function()
    local names, present = {}, {}
    local file = ""
    repeat
      file = GetNextFile(folder, file, not options.shallow)
      if file ~= "" then
        names[#names + 1] = file
        present[file] = true
      end
    until file == ""
    for _, name in ipairs(names) do
      local base, extension = string.match(name, "^(.*)%.(%a+)$")
      local wanted = extension == "xml" or ((extension == "png" or extension == "jpg") and not present[base .. ".xml"])
      for _, prefix in ipairs(options.except or {}) do
        wanted = wanted and not StartsWith(name, prefix)
      end
      if options.only then
        local listed = false
        for _, prefix in ipairs(options.only) do
          listed = listed or StartsWith(name, prefix)
        end
        wanted = wanted and listed
      end
      if wanted then
        _AddFiles(name, false, false)
      end
    end
  end
end

-- The folders of a minigame's or the shop's other worlds, left out of one world's list.
local function OtherWorlds(folder, world)
  local others = {}
  for _, other in ipairs(kWorlds) do
    if other ~= world then
      others[#others + 1] = folder .. other .. "/"
    end
  end
  return others
end

-- The screen fades stretch a picture over the whole screen (the black one is 2 x 2 pixels): in
-- a page, the filtering blends its edges with the free pixels around it (a quarter of the screen
-- on each side for the black one), so they stay pictures of their own, drawn from their own edges.
local kFades = { "ui/surfaces/black", "ui/surfaces/panel_fade" }
-- The level interface and the empty pictures that stand for no picture: drawn in a level among
-- the world's pictures, they are part of the world's pages.
local kLevelInterface = { "ui/surfaces/arrow", "ui/surfaces/apprentice_", "ui/surfaces/hint_box",
                          "ui/surfaces/panel_lamps", "ui/surfaces/progress_score", "ui/surfaces/status_",
                          "ui/empty" }
-- The start loader's ring turns while the start's lists build, so it is loaded (and its sheet
-- handed to its own texture) before any of them: it stays a picture of its own.
local kStartRing = { "ui/surfaces/timer" }

local function Joined(...)
  local joined = {}
  for _, names in ipairs{ ... } do
    for _, name in ipairs(names) do
      joined[#joined + 1] = name
    end
  end
  return joined
end

-- The screens of the front end that the start loader starts building: the main menu, the
-- profiles, the options and the interface every screen shares.
menu = {
  AsAtlas{ name = "menu",
    Pictures("mainmenu/"),
    Pictures("ui/", { except = Joined({ "ui/credits/", "ui/help/", "ui/hiscore/", "ui/medals/", "ui/map/" },
                                      kFades, kLevelInterface, kStartRing) }),
    Pictures("cursor/"),
    Pictures("fx/"),
  },
}

-- The other front-end screens: the map, medals, high scores, help and credits, started by those
-- screens as they open and by the menu's Play on the way to the map (the menu shows none of them).
frontend = {
  AsAtlas{ name = "frontend",
    Pictures("map/"),
    Pictures("ui/map/"),
    Pictures("ui/medals/"),
    Pictures("ui/hiscore/"),
    Pictures("ui/help/"),
    Pictures("ui/credits/"),
  },
}

-- The guests of every restaurant world, a kind to an atlas (a guest's parts share a page); what
-- guests of every kind show (their moods, clouds, hearts) is part of each world's pages.
guests = {}
for kind = 1, 9 do
  local folder = string.format("customers/%02d/", kind)
  table.insert(guests, AsAtlas{ name = "guests_" .. string.format("%02d", kind), Pictures(folder) })
end

-- The folders a world's kitchen takes from another world's (the haunted house has the log
-- ride's machines, stoves and their foods).
local kBorrowed = {
  haunted_house = { "restaurants/log_ride/kitchen/", "restaurants/log_ride/items/" },
}

for _, world in ipairs(kWorlds) do
  -- A restaurant level of the world. The floors (one of them shows, drawn first and whole) stay
  -- pictures of their own.
  local borrowed = {}
  for _, folder in ipairs(kBorrowed[world] or {}) do
    borrowed[#borrowed + 1] = Pictures(folder)
  end
  _G[world] = {
    AsAtlas{ name = world,
      borrowed,
      Pictures("restaurants/" .. world .. "/", { except = { "restaurants/" .. world .. "/interior/floor" } }),
      Pictures("restaurants/common/"),
      Pictures("restaurants/", { shallow = true }),
      Pictures("ketta/"),
      Pictures("helper1/"),
      Pictures("chef/"),
      Pictures("progress/"),
      Pictures("common/"),
      Pictures("customers/", { shallow = true }),
      Pictures("ui/", { only = kLevelInterface }),
    },
  }
  _G["shop_" .. world] = {
    AsAtlas{ name = "shop_" .. world,
      Pictures("shop/", { except = OtherWorlds("shop/", world) }),
    },
  }
  for _, game in ipairs{ "flip_the_plate", "hog", "stacker", "up_in_the_air" } do
    local folder = "minigame_" .. game .. "/"
    _G["minigame_" .. game .. "_" .. world] = {
      AsAtlas{ name = "minigame_" .. game .. "_" .. world,
        Pictures(folder, { except = OtherWorlds(folder, world) }),
      },
    }
  end
end
