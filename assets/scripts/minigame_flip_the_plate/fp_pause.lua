-- Flip the plate's pause panel: the general one under flip the plate's panel name.
PausePanelName = "fp_panel_pause"
ReadFile("scripts/pause.lua")
