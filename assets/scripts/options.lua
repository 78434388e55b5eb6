-- The options screen: the effect and music volumes, the sound-off and full-screen switches, and
-- OK, which keeps the volumes in the player's profile. The OptionsWindow moves the sound
-- manager's volumes with the sliders and keeps the full-screen switch in step with the display.
local kWide = { "ui/startscreen/wide_up.png", "ui/startscreen/wide_up.png", "ui/startscreen/wide_down.png" }
-- Toggle layers: off, on, hover off, hover on.
local kCheck = { "ui/options/check_off.png", "ui/options/check_on.png",
                 "ui/options/check_off.png", "ui/options/check_on.png" }

local function VolumeSlider(name, y)
  return Slider{ name = name, x = 220, y = y, w = 300, h = 40,
    railtop = "ui/options/rail_end.png", railmid = "ui/options/rail_mid.png", railbot = "ui/options/rail_end.png",
    sliderimage = "ui/options/thumb.png", sliderrollimage = "ui/options/thumb_over.png",
  }
end

-- A switch and its label beside it.
local function Switch(name, y, label, command)
  return Window{ name = name .. "_holder", x = 48, y = y, w = 420, h = 52,
    Button{ name = name, x = 0, y = 0, type = kToggle, graphics = kCheck, command = command },
    Text{ name = name .. "_label", x = 72, y = 12, w = 340, h = 32, label = label },
  }
end

MakeDialog{
  OptionsWindow{ name = "options_screen", x = 0, y = 0, w = 1024, h = 768,
    Bitmap{ name = "backdrop", x = 0, y = 0, image = "ui/startscreen/backdrop.png" },
    Window{ name = "panel_holder", x = 232, y = 124, w = 560, h = 520,
      Bitmap{ name = "panel", x = 0, y = 0, image = "ui/options/panel.png" },
      Text{ name = "title", x = 0, y = 36, w = 560, h = 40, label = "options_title" },
      Text{ name = "sfxlabel", x = 40, y = 122, w = 170, h = 32, label = "options_effects" },
      VolumeSlider("sfxlevelslider", 114),
      Text{ name = "musiclabel", x = 40, y = 192, w = 170, h = 32, label = "options_music" },
      VolumeSlider("musiclevelslider", 184),
      Switch("mutebox", 256, "options_soundoff", function() ToggleSoundMute() end),
      Switch("fullscreen", 326, "options_fullscreen", function() ToggleFullScreen() end),
      Button{ name = "ok", x = 180, y = 420, graphics = kWide, cancel = true, command = function() SaveVolumes(); CloseWindow() end,
        Text{ name = "label", x = 0, y = 14, w = 200, h = 30, label = "options_ok" },
      },
    },
  },
}
