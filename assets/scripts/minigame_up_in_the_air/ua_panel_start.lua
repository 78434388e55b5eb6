-- The up-in-the-air start panel: the level's message and the start button (code 0), which sends
-- the panel out and lets play begin; beside it the skip button (code 1), which leaves the
-- minigame for the restaurant, only when the screen allows the skip ("UaAllowSkip()" is 1: not
-- while the first visit's tutorial is still to be played).
ReadFile("scripts/minigame_flip_the_plate/fp_panels.lua")

local canSkip = UaAllowSkip ~= nil and UaAllowSkip() == 1
local startX = canSkip and 30 or 140

local buttons = {
  FP_PanelButton("start", startX, 220, "lr_start_label", function() HideUaStartPanel(0) end),
  Bitmap{ name = "start_dis", x = startX, y = 220, image = "ui/startscreen/wide_down.png" },
}
if canSkip then
  table.insert(buttons, FP_PanelButton("skip", 250, 220, "lr_skip_label", function() HideUaStartPanel(1) end))
end

MakeDialog{
  UaPanelStart(FP_PanelStyle{ name = "ua_panel_start", FP_PanelBody("msg_start", buttons) }),
}
