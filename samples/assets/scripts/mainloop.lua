-- The sample's main script: loads its asset list, shows the sample dialog until it is closed,
-- then ends the program.

local kButtonGraphics = { "images/button_up.png", "images/button_over.png", "images/button_down.png" }

-- Where the chime's sparkles appear: above the button, in screen coordinates.
local function ButtonCentre(name)
  local dialogX, dialogY = (1024 - 400) / 2, (768 - 300) / 2
  if name == "chime" then
    return dialogX + 40 + 80, dialogY + 240 + 24
  end
  return dialogX + 200, dialogY + 150
end

local function Chime()
  PlaySound("sounds/chime.ogg")
  local x, y = ButtonCentre("chime")
  StartEffect("fx/sparkle.lua", x, y)
end

-- Text labels are string-table labels (strings.xml), looked up by the text windows.
local function SampleDialog()
  local id = PushModal("sample")
  MakeDialog{
    Window{ name = "dialog", x = kCenter, y = kCenter, w = 400, h = 300,
      Bitmap{ name = "panel", x = 0, y = 0, image = "images/dialog.png" },
      Text{ name = "title", x = 16, y = 10, w = 368, h = 30, label = "sample_title" },
      Bitmap{ name = "logo", x = 24, y = 60, image = "images/logo.png" },
      Text{ name = "story", x = 132, y = 60, w = 244, h = 96, label = "sample_story" },
      Text{ name = "volumelabel", x = 24, y = 166, w = 100, h = 24, label = "sample_volume" },
      Slider{ name = "volume", x = 132, y = 162, w = 240, h = 32, value = 0.5,
              railmid = "images/rail.png", sliderimage = "images/thumb.png" },
      Text{ name = "namelabel", x = 24, y = 206, w = 100, h = 24, label = "sample_name" },
      TextEdit{ name = "playername", x = 132, y = 204, w = 240, h = 28, length = 16 },
      Button{ name = "chime", x = 40, y = 240, graphics = kButtonGraphics, command = Chime,
        Text{ name = "label", x = 0, y = 12, w = 160, h = 30, label = "sample_chime" },
      },
      Button{ name = "close", x = 200, y = 240, graphics = kButtonGraphics,
              command = function() CloseWindow("closed") end,
        Text{ name = "label", x = 0, y = 12, w = 160, h = 30, label = "sample_close" },
      },
    },
  }
  WaitForCloseMessage(id)
  local answer = gReturnValue
  gReturnValue = nil
  return answer
end

return function()
  Load("scripts/assetlist.lua", "sample")
  QuitGame(tostring(SampleDialog()))
end
