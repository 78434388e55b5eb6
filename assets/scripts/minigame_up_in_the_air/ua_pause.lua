-- Up in the air's pause panel: the general one under up in the air's panel name.
PausePanelName = "ua_panel_pause"
ReadFile("scripts/pause.lua")
