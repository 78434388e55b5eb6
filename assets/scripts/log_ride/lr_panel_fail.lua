-- The level failed panel: the level's failure text, the lamps and the try-again button, which
-- plays the level again.
ReadFile("scripts/log_ride/lr_panels.lua")

MakeDialog{
  LR_PanelFail(LR_PanelStyle{ name = "lr_panelfail",
    LR_PanelBody{
      LR_PanelButtonWindow("lr_tryagain", "lr_tryagain_label", function() LR_HideFailPanel() end),
    },
  }),
}
