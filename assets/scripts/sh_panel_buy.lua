-- The shop's purchase confirmation: the selected upgrade's icon in its frame, its price and
-- description, and the buy and cancel buttons. The panel flies in from above and out again;
-- buying runs the shop window's "Upgrade" before the panel leaves. Escape is Cancel.
local kWideButton = { "ui/startscreen/wide_up.png", "ui/startscreen/wide_up.png", "ui/startscreen/wide_down.png" }

MakeDialog{
  SHPanelBuy{ name = "shpanelbuy", x = 0, y = 0, w = 1024, h = 768,
    enter_curve = "config/curves/sh_panel_buy_enter.xml",
    exit_curve = "config/curves/sh_panel_buy_exit.xml",
    Window{ name = "panel", x = 272, y = -400, w = 480, h = 300,
      Bitmap{ name = "back", x = 0, y = 0, image = "ui/startscreen/panel.png" },
      Bitmap{ name = "frame", x = 32, y = 40, image = GetFrameImage() .. ".png",
        Bitmap{ name = "icon", x = 12, y = 12, image = GetUpgradeImage() .. ".png" },
      },
      Text{ name = "cost", x = 32, y = 140, w = 96, h = 30, label = "#" .. GetUpgradeCost() },
      -- The description's light lettering on a dark note of its own, readable on the cream panel.
      Bitmap{ name = "description_back", x = 142, y = 36, image = "shop/description_back.png" },
      Text{ name = "description", x = 150, y = 40, w = 300, h = 140, label = "#" .. GetLastSelectedUpgradeDescription() },
      Button{ name = "buy", x = 24, y = 220, graphics = kWideButton,
        command = function() Upgrade(); HideBuyPanel() end,
        Text{ name = "label", x = 0, y = 14, w = 200, h = 30, label = "sh_buy_label" },
      },
      Button{ name = "cancel", x = 256, y = 220, graphics = kWideButton, cancel = true,
        command = function() HideBuyPanel() end,
        Text{ name = "label", x = 0, y = 14, w = 200, h = 30, label = "sh_cancel_label" },
      },
    },
  },
}
