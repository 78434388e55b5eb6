-- The level start panel: the level's introduction, the heroine winking and the start button,
-- which slides the panel out and lets the level run.
ReadFile("scripts/log_ride/lr_panels.lua")

MakeDialog{
  LR_PanelStart(LR_PanelStyle{ name = "lr_panelstart", wink_x = "300", wink_y = "250",
    LR_PanelBody{
      LR_PanelButtonWindow("lr_start", "lr_start_label", function() LR_HideStartPanel() end),
      Bitmap{ name = "lr_start_dis", x = 140, y = 220, image = "ui/startscreen/wide_down.png" },
    },
  }),
}
