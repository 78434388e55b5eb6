-- The medals board: every medal on its place of config/trophy.xml, earned ones awarded, new ones
-- fading in once. UpdateSubmit (called by the MedalsWindow) offers to send medals not yet
-- submitted.

local kButton = { "ui/hiscore/wide_up.png", "ui/hiscore/wide_up.png", "ui/hiscore/wide_down.png" }
local kMedalCount = 35

function UpdateSubmit()
  local online = (tonumber(GetConfig("hiscorelocal", "0")) or 0) == 0
  SetWindowVisible("submitmedals", online and NumMedalsToSubmit() > 0)
end

local function SubmitMedals()
  gSubmitMedalsOnly = true
  DoModal("scripts/submit.lua")
  UpdateSubmit()
end

local board = { name = "medals", x = kCenter, y = 20, w = 840, h = 680,
  Bitmap{ name = "board", x = 0, y = 0, image = "ui/medals/board.png" },
  Text{ name = "title", x = 0, y = 14, w = 840, h = 40, label = "medals_title" },
}
for i = 0, kMedalCount - 1 do
  board[#board + 1] = TrophyObject{ name = "trophy" .. i, config = "config/trophy.xml", section = "m" .. i,
    rollover = "rollover" }
end
board[#board + 1] = Text{ name = "rollover", x = 0, y = 600, w = 840, h = 30, label = "#" }

-- The screen's pictures, parts of atlas pages once built (scripts/picturelists.lua).
if StartPictures then StartPictures("frontend") end

MakeDialog{
  MedalsWindow{ name = "medalswindow", x = 0, y = 0, w = 1024, h = 768,
    Window(board),
    Button{ name = "submitmedals", x = 272, y = 700, graphics = kButton, command = SubmitMedals,
      Text{ name = "label", x = 0, y = 14, w = 200, h = 30, label = "medals_submit" },
    },
    Button{ name = "close", x = 552, y = 700, graphics = kButton, cancel = true, command = function() CloseWindow() end,
      Text{ name = "label", x = 0, y = 14, w = 200, h = 30, label = "medals_close" },
    },
  },
}
