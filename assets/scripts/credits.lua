-- The credits: the CreditsWindow scrolls credits.txt in three columns over the backdrop, round
-- and round; Back returns to the main menu. Opened with SwapToModal('scripts/credits.lua').
local kWide = { "ui/startscreen/wide_up.png", "ui/startscreen/wide_up.png", "ui/startscreen/wide_down.png" }

-- The screen's pictures, parts of atlas pages once built (scripts/picturelists.lua).
if StartPictures then StartPictures("frontend") end

MakeDialog{
  Window{ name = "credits_screen", x = 0, y = 0, w = 1024, h = 768,
    Bitmap{ name = "backdrop", x = 0, y = 0, image = "ui/credits/backdrop.png" },
    CreditsWindow{ name = "credits", x = 32, y = 24, w = 960, h = 640,
      time = 40000, intropause = 2000, columngap = 40, columnwidth = 360,
      fontsize = 20, fontcolor = Color(255, 244, 208, 255),
      headercolor = Color(245, 190, 60, 255), file = "credits.txt",
    },
    Button{ name = "back", x = 412, y = 690, graphics = kWide, cancel = true, command = function() QuitToMainMenu() end,
      Text{ name = "label", x = 0, y = 14, w = 200, h = 30, label = "level_stub_back" },
    },
  },
}
