-- The won panel that ends the play: the lamps and a continue button back to the main menu.
ReadFile("scripts/log_ride/lr_panels.lua")

MakeDialog{
  LR_PanelWinFP(LR_PanelStyle{ name = "lr_panelwinfp",
    LR_PanelBody{
      LR_PanelButtonWindow("lr_continue", "lr_continue_label", function() LR_HideWinFPPanel() end),
    },
  }),
}
