-- The pirate ship's level won panel: the level's success text and the lamps; its button goes on
-- to the next level.
ReadFile("scripts/pirate_ship/ps_panels.lua")

MakeDialog{
  PS_PanelWin(LR_PanelStyle{ name = "ps_panelwin",
    PS_PanelBody{
      LR_PanelButtonWindow("ps_next", "lr_next_label", function() PS_HideWinPanel() end),
    },
  }),
}
