-- The stacker's pause panel: the general one under the stacker's panel name.
PausePanelName = "stacker_panel_pause"
ReadFile("scripts/pause.lua")
