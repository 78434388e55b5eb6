-- The level won panel: the level's success text and the lamps; its button goes on to the next
-- level.
ReadFile("scripts/log_ride/lr_panels.lua")

MakeDialog{
  LR_PanelWin(LR_PanelStyle{ name = "lr_panelwin",
    LR_PanelBody{
      LR_PanelButtonWindow("lr_next", "lr_next_label", function() LR_HideWinPanel() end),
    },
  }),
}
