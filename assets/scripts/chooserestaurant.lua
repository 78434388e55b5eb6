-- The world map: one restaurant's ten level buttons on the map, its name, the selected level's
-- best score and lost guests, the restaurant buttons, and Play, Expert and Back. The Map window
-- makes the level buttons from the looks below (tables, as it names them in the buttons it
-- builds) and calls SelectCafe with the restaurant of the current level.

-- A level button's looks per world: reached, expert goal collected, locked. Radio buttons show
-- off, on, hover-off and hover-on; locked ones are push buttons (normal, pressed, hover).
local function LevelLooks(look, world)
  local off = "ui/map/level_" .. look .. "_" .. world .. "_off.png"
  local on = "ui/map/level_" .. look .. "_" .. world .. "_on.png"
  return { off, on, off, on }
end
for world = 1, 3 do
  _G["MapGoalButtonGraphics" .. world] = LevelLooks("goal", world)
  _G["MapExpertButtonGraphics" .. world] = LevelLooks("expert", world)
  local locked = "ui/map/level_locked_" .. world .. ".png"
  _G["MapLockedButtonGraphics" .. world] = { locked, locked, locked }
end

local kCafeButton = { "ui/map/cafe_off.png", "ui/map/cafe_on.png", "ui/map/cafe_off.png", "ui/map/cafe_on.png" }
local kPlayButton = { "ui/map/play_up.png", "ui/map/play_down.png", "ui/map/play_up.png" }
local kExpertButton = { "ui/map/expert_up.png", "ui/map/expert_down.png", "ui/map/expert_up.png" }
local kBackButton = { "ui/map/back_up.png", "ui/map/back_down.png", "ui/map/back_up.png" }

-- The texts' fonts: dark brown over a light shadow.
local function Font(size, r, g, b) return { "fonts/vagrounded.mvec", size, Color(r, g, b, 255) } end
local kTitleFont, kTitleShadow = Font(34, 94, 35, 1), Font(34, 255, 240, 200)
local kScoreFont, kScoreShadow = Font(22, 94, 35, 1), Font(22, 255, 250, 230)

-- A level button's number: a label entry of its Button table.
function CreateMapRadioButtonText(text)
  return Text{ name = "label", x = 0, y = 18, w = 64, h = 30, label = "#" .. GetString("map_level_number", text) }
end

-- Shows restaurant n and turns its button on.
function SelectCafe(n)
  ChooseRestaurant(n)
  SetButtonToggleState("cafe" .. n, true)
end

local function CafeButton(n)
  return TButtonHand{ name = "cafe" .. n, x = 0, y = (n - 1) * 64, type = kRadio, graphics = kCafeButton,
    sound = "audio/sfx/menu/click_level_button", command = function() SelectCafe(n) end,
    Text{ name = "label", x = 0, y = 14, w = 200, h = 30, label = "cafe_" .. n .. "_name", font = Font(20, 255, 255, 255) },
  }
end

-- The back button is the screen's cancel button: Escape presses it.
local function WideButton(name, x, graphics, label, command, cancel)
  return TButtonHand{ name = name, x = x, y = 0, graphics = graphics, command = command, cancel = cancel,
    Text{ name = "label", x = 0, y = 14, w = 180, h = 30, label = label },
  }
end

-- The screen's pictures, parts of atlas pages once built (scripts/picturelists.lua).
-- The guests' and the current world's pictures start building for the level the player will
-- choose, so that the level seldom waits for them.
if StartPictures then StartPictures("frontend") StartPictures("guests") StartPictures("{world}") end

MakeDialog{
  Map{ name = "map", x = 0, y = 0, w = 1024, h = 768,
    -- The ten buttons along the map's path (the same places in every restaurant).
    bx1 = 110, by1 = 560, bx2 = 220, by2 = 480, bx3 = 330, by3 = 540, bx4 = 440, by4 = 460,
    bx5 = 550, by5 = 520, bx6 = 660, by6 = 440, bx7 = 770, by7 = 500, bx8 = 870, by8 = 410,
    bx9 = 790, by9 = 320, bx10 = 680, by10 = 260,
    -- The fire stands on the selected button.
    fire_off_x = 8, fire_off_y = -52,
    AnimBitmap{ name = "smoke", x = 884, y = 150, off_x = 32, off_y = 48 },
    AnimBitmap{ name = "fire", x = 0, y = 0, off_x = 24, off_y = 32 },
    Text{ name = "cafe_name_st_shadow", x = 264, y = 36, w = 500, h = 50, label = "#", font = kTitleShadow },
    Text{ name = "cafe_name_st", x = 262, y = 34, w = 500, h = 50, label = "#", font = kTitleFont },
    Window{ name = "scores", x = 50, y = 108, w = 310, h = 80,
      Text{ name = "bestscore_shadow", x = 2, y = 2, w = 310, h = 34, label = "#", font = kScoreShadow },
      Text{ name = "bestscore", x = 0, y = 0, w = 310, h = 34, label = "#", font = kScoreFont },
      Text{ name = "customerslost_shadow", x = 2, y = 42, w = 310, h = 34, label = "#", font = kScoreShadow },
      Text{ name = "customerslost", x = 0, y = 40, w = 310, h = 34, label = "#", font = kScoreFont },
    },
    Window{ name = "cafes", x = 40, y = 200, w = 200, h = 190,
      BeginGroup(), CafeButton(1), CafeButton(2), CafeButton(3),
    },
    Window{ name = "mode_buttons", x = 412, y = 672, w = 580, h = 56,
      WideButton("play", 0, kPlayButton, "map_play", function() SetDifficulty(0) end),
      WideButton("expert", 200, kExpertButton, "map_expert", function() SetDifficulty(1) end),
      WideButton("back", 400, kBackButton, "map_back", function() QuitToMainMenu() end, true),
    },
  },
}
