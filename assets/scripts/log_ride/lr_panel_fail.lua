-- The level failed panel: the level's failure text, the lamps, the try-again button, which
-- plays the level again, and the main-menu button.
ReadFile("scripts/log_ride/lr_panels.lua")

MakeDialog{
  LR_PanelFail(LR_PanelStyle{ name = "lr_panelfail",
    LR_PanelBody{
      LR_PanelButtonWindow("lr_tryagain", "lr_tryagain_label", function() LR_HideFailPanel() end, 30),
      LR_PanelMainMenuButton("lr_mainmenu"),
    },
  }),
}
