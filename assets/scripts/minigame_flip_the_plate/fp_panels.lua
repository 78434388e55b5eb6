-- What the flip-the-plate panels share: the panel window over the whole screen (its fade) with
-- the minigame curves and the lamps' place, the body "panel" with the message and its shadow,
-- and the buttons, each calling the panel's script function with its code. Read by
-- fp_panel_start.lua, fp_panel_continue.lua and fp_panel_fail.lua.
ReadFile("scripts/log_ride/lr_panels.lua")

-- The style keys every panel reads: the level panels' with the minigame curves.
function FP_PanelStyle(t)
  t = LR_PanelStyle(t)
  t.enter_curve = "config/curves/mg_panel_enter.xml"
  t.exit_curve = "config/curves/mg_panel_exit.xml"
  return t
end

-- The body (the curves place it every frame): the panel picture, the message "msg_start" or
-- "msg_end" with its shadow, and the buttons given.
function FP_PanelBody(message, buttons)
  local body = { name = "panel", x = 272, y = -400, w = 480, h = 300,
    Bitmap{ name = "panel_back", x = 0, y = 0, image = "ui/startscreen/panel.png" },
    Text{ name = message .. "_sh", x = 42, y = 37, w = 400, h = 110, label = "#" },
    Text{ name = message, x = 40, y = 35, w = 400, h = 110, label = "#" },
  }
  for _, button in ipairs(buttons) do
    table.insert(body, button)
  end
  return Window(body)
end

-- A wide button at (x, y) of the body with the label's text, running the command.
function FP_PanelButton(name, x, y, label, command)
  return Button{ name = name, x = x, y = y, graphics = LR_PanelButton, command = command,
    Text{ name = "label", x = 0, y = 14, w = 200, h = 30, label = label },
  }
end

-- A start panel's buttons: start (code 0) and its inactive look and, when the screen allows the
-- skip, the skip button (code 1) beside it; each code goes to the panel's hide function.
function FP_StartButtons(canSkip, hide)
  local startX = canSkip and 30 or 140
  local buttons = {
    FP_PanelButton("start", startX, 220, "lr_start_label", function() hide(0) end),
    Bitmap{ name = "start_dis", x = startX, y = 220, image = "ui/startscreen/wide_down.png" },
  }
  if canSkip then
    table.insert(buttons, FP_PanelButton("skip", 250, 220, "lr_skip_label", function() hide(1) end))
  end
  return buttons
end
