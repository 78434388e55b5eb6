-- The shop between two levels: the shop window (which builds the dimmed restaurant, the room
-- objects and the upgrade list, and fades in and out), the list's arrows (or their blank panels
-- when the whole list fits), the description of the selected upgrade and the cash on the top
-- border, the continue and main-menu buttons, and the shop tutorial's hint panel.
local kWideButton = { "ui/startscreen/wide_up.png", "ui/startscreen/wide_up.png", "ui/startscreen/wide_down.png" }
local kLeftArrow = { "ui/buttons/shop_arrow_left.png", "ui/buttons/shop_arrow_left_a.png", "ui/buttons/shop_arrow_left_p.png" }
local kRightArrow = { "ui/buttons/shop_arrow_right.png", "ui/buttons/shop_arrow_right_a.png", "ui/buttons/shop_arrow_right_p.png" }

SetPauseMenuCanShow(false)
SetConfirmExitCanShow(true)
-- The screen's pictures, parts of atlas pages once built (scripts/picturelists.lua).
if StartPictures then StartPictures("{world}") StartPictures("shop_{world}") end

MakeDialog{
  SHShopLoop{ name = "shshoploop", x = 0, y = 0, w = 1024, h = 768,
    Text{ name = "description", x = 200, y = 8, w = 620, h = 56, label = "#" },
    Text{ name = "cash", x = 24, y = 18, w = 170, h = 40, label = "#" },
    Button{ name = "left_arrow", x = 28, y = 684, graphics = kLeftArrow,
      command = function() RollLeft() end,
    },
    Button{ name = "right_arrow", x = 700, y = 684, graphics = kRightArrow,
      command = function() RollRight() end,
    },
    Window{ name = "left_arrow_panel", x = 28, y = 684, w = 44, h = 44,
      Bitmap{ name = "blank", x = 0, y = 0, image = "ui/buttons/shop_arrow_blank.png" },
    },
    Window{ name = "right_arrow_panel", x = 700, y = 684, w = 44, h = 44,
      Bitmap{ name = "blank", x = 0, y = 0, image = "ui/buttons/shop_arrow_blank.png" },
    },
    Button{ name = "continue", x = 800, y = 648, graphics = kWideButton,
      command = function() ToGame() end,
      Text{ name = "label", x = 0, y = 14, w = 200, h = 30, label = "sh_continue_label" },
    },
    Button{ name = "tomainmenu", x = 800, y = 708, graphics = kWideButton,
      command = function() ToMenu() end,
      Text{ name = "label", x = 0, y = 14, w = 200, h = 30, label = "sh_mainmenu_label" },
    },
    -- The shop tutorial's hint panel: it places the hint box for each frame and hides it off
    -- the screen when no frame shows.
    SHPanelTutorial{ name = "vlpaneltutorialsh", x = 0, y = 0, w = 1024, h = 768,
      Bitmap{ name = "hintsh", x = 332, y = 250, image = "ui/surfaces/hint_box.png",
        Text{ name = "tutorialtext", x = 16, y = 12, w = 328, h = 74, label = "#" },
        Button{ name = "skip_frame", x = 80, y = 88, graphics = kWideButton,
          command = function() SkipSHFrame() end,
          Text{ name = "label", x = 0, y = 14, w = 200, h = 30, label = "lr_skip_step_label" },
        },
      },
      Button{ name = "skip", x = 812, y = 80, graphics = kWideButton,
        command = function() SkipSHTutorial() end,
        Text{ name = "label", x = 0, y = 14, w = 200, h = 30, label = "lr_skip_label" },
      },
    },
  },
}
