-- The pirate ship's pause panel: the general one under the pirate ship's panel name.
PausePanelName = "ps_panel_pause"
ReadFile("scripts/pause.lua")
