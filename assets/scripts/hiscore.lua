-- The high-score screen: the local table of the current game mode and, on request, the online
-- table of a server category with the player's rank. The HiscoreWindow fills the rows and shows
-- the state's texts; this script lays it out and shows the buttons that fit the state
-- (UpdateButtons, called by the window after every change).

local kButton = { "ui/hiscore/wide_up.png", "ui/hiscore/wide_up.png", "ui/hiscore/wide_down.png" }
local kSmallButton = { "ui/hiscore/small_up.png", "ui/hiscore/small_up.png", "ui/hiscore/small_down.png" }
local function Arrow(direction)
  return { "ui/hiscore/arrow_" .. direction .. "_up.png", "ui/hiscore/arrow_" .. direction .. "_up.png",
           "ui/hiscore/arrow_" .. direction .. "_down.png" }
end

local kLocal, kWaitCategories, kWaitScores, kOnline, kFailed = 0, 1, 2, 4, 5

local function LocalOnly()
  return (tonumber(GetConfig("hiscorelocal", "0")) or 0) ~= 0
end

function UpdateButtons()
  local state = HSGetState()
  local online = not LocalOnly()
  local waiting = state == kWaitCategories or state == kWaitScores or state == 3
  SetWindowVisible("gamemodeleft", state == kLocal or state == kOnline)
  SetWindowVisible("gamemoderight", state == kLocal or state == kOnline)
  SetWindowVisible("categoryleft", online and state == kOnline)
  SetWindowVisible("categoryright", online and state == kOnline)
  SetWindowVisible("view", online and (state == kLocal or state == kFailed))
  SetWindowVisible("viewlocal", state ~= kLocal)
  SetWindowVisible("submit", online and not waiting and EligibleScoreAvailable())
  SetWindowVisible("privacy", online)
end

-- The submission dialog; a submission that went through shows the online table anew.
local function Submit()
  local result = DoModal("scripts/submit.lua")
  if result == "qualified" or result == "success" then
    SubmissionDone(result == "qualified")
  end
end

-- One row of the table: rank, account icon, name and score.
local function Row(i)
  local y = 124 + (i - 1) * 37
  return Window{ name = "row" .. i, x = 30, y = y, w = 700, h = 36,
    Text{ name = tostring(i), x = 0, y = 4, w = 60, h = 30, label = "#" },
    Bitmap{ name = "p1_" .. i, x = 66, y = 4, image = "ui/hiscore/account.png" },
    Text{ name = "name" .. i, x = 100, y = 4, w = 380, h = 30, label = "#" },
    Text{ name = "score" .. i, x = 490, y = 4, w = 190, h = 30, label = "#" },
  }
end

local rows = { name = "rows", x = 0, y = 0, w = 760, h = 520 }
for i = 1, 10 do
  rows[#rows + 1] = Row(i)
end

-- The screen's pictures, parts of atlas pages once built (scripts/picturelists.lua).
if StartPictures then StartPictures("frontend") end

MakeDialog{
  HiscoreWindow{ name = "hiscore", x = 0, y = 0, w = 1024, h = 768,
    Bitmap{ name = "backdrop", x = 0, y = 0, image = "ui/startscreen/backdrop.png" },
    Window{ name = "panel_holder", x = 132, y = 20, w = 760, h = 620,
      Bitmap{ name = "panel", x = 0, y = 0, image = "ui/hiscore/panel.png" },
      Text{ name = "local", x = 0, y = 14, w = 760, h = 40, label = "hiscore_local" },
      Text{ name = "topplayers", x = 0, y = 14, w = 760, h = 40, label = "hiscore_topplayers" },
      Text{ name = "global", x = 0, y = 14, w = 760, h = 40, label = "hiscore_global" },
      Button{ name = "gamemodeleft", x = 420, y = 66, graphics = Arrow("left") },
      Text{ name = "gamemode", x = 470, y = 74, w = 180, h = 34, label = "#" },
      Button{ name = "gamemoderight", x = 660, y = 66, graphics = Arrow("right") },
      Button{ name = "categoryleft", x = 30, y = 66, graphics = Arrow("left") },
      Text{ name = "category", x = 80, y = 76, w = 150, h = 34, label = "#", flags = kHAlignCenter,
        font = { "fonts/vagrounded.mvec", 20, Color(255, 255, 255, 255) } },
      Button{ name = "categoryright", x = 232, y = 66, graphics = Arrow("right") },
      Window(rows),
      Button{ name = "scrollup", x = 690, y = 126, graphics = Arrow("up") },
      Button{ name = "scrolldown", x = 690, y = 446, graphics = Arrow("down") },
      Text{ name = "server", x = 40, y = 260, w = 680, h = 40, label = "hiscore_server" },
      Text{ name = "error", x = 40, y = 230, w = 680, h = 100, label = "#" },
      Text{ name = "info", x = 30, y = 506, w = 700, h = 30, label = "hiscore_info" },
      Text{ name = "eligibleasterisk", x = 30, y = 536, w = 30, h = 30, label = "#<font color=\"#ffffff\">*</font>" },
      Text{ name = "eligible", x = 60, y = 536, w = 670, h = 30, label = "hiscore_eligible" },
      Text{ name = "congratulations", x = 30, y = 506, w = 700, h = 30, label = "hiscore_congratulations" },
      Text{ name = "dnq", x = 30, y = 506, w = 700, h = 30, label = "hiscore_dnq" },
      Text{ name = "yourrank", x = 30, y = 540, w = 700, h = 30, label = "#" },
      Text{ name = "yourrankglobalinfo", x = 30, y = 540, w = 700, h = 30, label = "hiscore_yourrankglobalinfo" },
      Text{ name = "rankvalue", x = 0, y = 0, w = 10, h = 10, label = "#" },
    },
    Window{ name = "buttons", x = 12, y = 668, w = 1000, h = 60,
      Button{ name = "view", x = 0, y = 0, graphics = kButton,
        Text{ name = "label", x = 0, y = 14, w = 200, h = 30, label = "hiscore_view" },
      },
      Button{ name = "viewlocal", x = 210, y = 0, graphics = kButton,
        Text{ name = "label", x = 0, y = 14, w = 200, h = 30, label = "hiscore_viewlocal" },
      },
      Button{ name = "submit", x = 420, y = 0, graphics = kButton, command = Submit,
        Text{ name = "label", x = 0, y = 14, w = 200, h = 30, label = "hiscore_submit" },
      },
      Button{ name = "privacy", x = 630, y = 6, graphics = kSmallButton, command = function() LaunchPrivacyPolicy() end,
        Text{ name = "label", x = 0, y = 10, w = 150, h = 26, label = "hiscore_privacy" },
      },
      Button{ name = "back", x = 790, y = 0, graphics = kButton, cancel = true, command = function() QuitToMainMenu() end,
        Text{ name = "label", x = 0, y = 14, w = 200, h = 30, label = "hiscore_back" },
      },
    },
  },
}
