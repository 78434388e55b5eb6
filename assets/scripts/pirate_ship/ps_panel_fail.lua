-- The pirate ship's level failed panel: the level's failure text, the lamps and the try-again
-- button, which plays the level again, and the main-menu button.
ReadFile("scripts/pirate_ship/ps_panels.lua")

MakeDialog{
  PS_PanelFail(LR_PanelStyle{ name = "ps_panelfail",
    PS_PanelBody{
      LR_PanelButtonWindow("ps_tryagain", "lr_tryagain_label", function() PS_HideFailPanel() end, 30),
      LR_PanelMainMenuButton("ps_mainmenu"),
    },
  }),
}
