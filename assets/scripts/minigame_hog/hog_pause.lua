-- The hidden-object pause panel: the general one under the hidden-object panel name.
PausePanelName = "hog_panel_pause"
ReadFile("scripts/pause.lua")
