-- The restaurant level's pause panel: the general one under the restaurant's panel name.
PausePanelName = "lr_panel_pause"
ReadFile("scripts/pause.lua")
