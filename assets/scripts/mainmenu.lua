-- The main menu: the greeting, Play, the menu's buttons and the developer button over the
-- animated scenes the MainMenu window plays. The four holders are moved by the scenes; the
-- window shows them once the scenes are made.

local kPlayButton = { "ui/mainmenu/play_up.png", "ui/mainmenu/play_up.png", "ui/mainmenu/play_down.png" }
local kMenuButton = { "ui/mainmenu/menu_up.png", "ui/mainmenu/menu_up.png", "ui/mainmenu/menu_down.png" }
local kSmallButton = { "ui/mainmenu/small_up.png", "ui/mainmenu/small_up.png", "ui/mainmenu/small_down.png" }
local kCheatButton = { "ui/mainmenu/cheat.png", "ui/mainmenu/cheat.png", "ui/mainmenu/cheat.png" }

-- Makes sure a profile is selected to play with (and to save the progress for): without one
-- the profile screen asks for a name, or a choice, first. False when the player left it
-- without one. Play leads to the map (through the profile screen and the comic for a new
-- player), so the map's pictures start building here, while the player is on the way.
function CheckUsers()
  if StartPictures then StartPictures("frontend") end
  if GetCurrentUser() < 0 then
    DoModal("scripts/chooseplayer.lua")
    SetWelcomeName()
  end
  return GetCurrentUser() >= 0
end

-- A button of the right-hand column with its label.
local function MenuButton(name, index, label, command)
  return Button{ name = name, x = 0, y = (index - 1) * 64, graphics = kMenuButton, command = command,
    Text{ name = "label", x = 0, y = 14, w = 220, h = 30, label = label },
  }
end

-- Opens the cross-promotion page, the guide's address in the browser, a mail to a friend.
local function OpenStrategyGuide()
  PostMessage(CreateNamedMessage(kGeneric, "http=" .. GetConfig("guideurl")))
end

-- The high-score screen, through the scene utilities' load part 3; its "Back" returns here.
local function ShowHighScores()
  PlaySound("audio/sfx/menu/switch_screen")
  SetLoadPart(3)
  LuaLoader()
end

MakeDialog{
  MainMenu{ name = "mainmenu", x = 0, y = 0, w = 1024, h = 768,
    -- The greeting stands centred over its "Not you?".
    Window{ name = "welcome_holder", x = 212, y = 16, w = 600, h = 110,
      Text{ name = "welcome2", x = 3, y = 3, w = 600, h = 50, label = "#", flags = kHAlignCenter },
      Text{ name = "welcome1", x = 0, y = 0, w = 600, h = 50, label = "#", flags = kHAlignCenter },
      Button{ name = "switchplayer", x = 225, y = 42, graphics = kSmallButton,
        command = function() DoModal("scripts/chooseplayer.lua") end,
        Text{ name = "label", x = 0, y = 10, w = 150, h = 26, label = "menu_switchplayer" },
      },
    },
    Window{ name = "play_buttons_holder", x = 372, y = 330, w = 280, h = 180,
      Button{ name = "gamemode1", x = 0, y = 0, graphics = kPlayButton,
        command = function() if CheckUsers() then SetGameMode(1) end end,
        Text{ name = "label", x = 0, y = 26, w = 280, h = 44, label = "menu_play" },
      },
      Button{ name = "gamemode2", x = 30, y = 112, graphics = kMenuButton,
        command = function() if CheckUsers() then SetGameMode(2) end end,
        Text{ name = "label", x = 0, y = 14, w = 220, h = 30, label = "menu_expert" },
      },
    },
    Window{ name = "buttons_holder", x = 784, y = 150, w = 220, h = 504,
      Window{ name = "buttons", x = 0, y = 50, w = 220, h = 448,
        MenuButton("changeplayer", 1, "menu_changeplayer", function() DoModal("scripts/chooseplayer.lua") end),
        MenuButton("options", 2, "menu_options", function() DoModal("scripts/options.lua") end),
        MenuButton("help", 3, "menu_help", function() DoModal("scripts/help.lua") end),
        MenuButton("strategyguide", 4, "menu_strategyguide", OpenStrategyGuide),
        MenuButton("moregames", 5, "menu_moregames", function() DoModal("scripts/moregames.lua") end),
        MenuButton("tellafriend", 6, "menu_tellafriend", function() OpenTellAFriend() end),
        MenuButton("highscores", 7, "menu_highscores", ShowHighScores),
      },
    },
    Window{ name = "copyright_holder", x = 0, y = 736, w = 1024, h = 28,
      Text{ name = "copyright", x = 0, y = 0, w = 1024, h = 28, label = "menu_copyright" },
    },
    Button{ name = "cheat", x = 16, y = 16, graphics = kCheatButton, command = function() SwapCheatMode() end },
  },
}
