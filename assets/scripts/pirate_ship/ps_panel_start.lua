-- The pirate ship's level start panel: the level's introduction, the heroine winking and the
-- start button, which sends the board out and lets the level run.
ReadFile("scripts/pirate_ship/ps_panels.lua")

MakeDialog{
  PS_PanelStart(LR_PanelStyle{ name = "ps_panelstart", wink_x = "300", wink_y = "250",
    PS_PanelBody{
      LR_PanelButtonWindow("ps_start", "lr_start_label", function() PS_HideStartPanel() end),
      Bitmap{ name = "ps_start_dis", x = 140, y = 220, image = "ui/startscreen/wide_down.png" },
    },
  }),
}
