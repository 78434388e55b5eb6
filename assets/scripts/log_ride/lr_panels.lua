-- What the restaurant levels' panels share: the curves, the button pictures and the panel body
-- with its two texts. Read by lr_panel_start.lua, lr_panel_win.lua and lr_panel_fail.lua, and by
-- the pirate ship's panels (pirate_ship/ps_panels.lua), whose body has a name of its own.
LR_PanelButton = { "ui/startscreen/wide_up.png", "ui/startscreen/wide_up.png", "ui/startscreen/wide_down.png" }

-- The style keys every panel reads; the panel window covers the screen for its fade.
function LR_PanelStyle(t)
  t.x, t.y, t.w, t.h = 0, 0, 1024, 768
  t.enter_curve = "config/curves/lr_panel_enter.xml"
  t.exit_curve = "config/curves/lr_panel_exit.xml"
  t.lamps_x, t.lamps_y = "512", "250"
  return t
end

-- The body (its place is set by the curves every frame): the panel picture, the text and its
-- shadow, and the buttons given; named "lr_panel" unless a name is given.
function LR_PanelBody(buttons, name)
  local body = { name = name or "lr_panel", x = 272, y = -400, w = 480, h = 300,
    Bitmap{ name = "panel", x = 0, y = 0, image = "ui/startscreen/panel.png" },
    Text{ name = "main_text_shadow", x = 42, y = 72, w = 400, h = 120, label = "#" },
    Text{ name = "main_text", x = 40, y = 70, w = 400, h = 120, label = "#" },
  }
  for _, button in ipairs(buttons) do
    table.insert(body, button)
  end
  return Window(body)
end

-- A button of the panels: the label's text over the wide button picture, running the command;
-- in the middle of the panel unless a left edge is given.
function LR_PanelButtonWindow(name, label, command, x)
  return Button{ name = name, x = x or 140, y = 220, graphics = LR_PanelButton, command = command,
    Text{ name = "label", x = 0, y = 14, w = 200, h = 30, label = label },
  }
end

-- The failed panels' way out: the main menu, beside the try-again button. The level's loss is
-- already recorded when the panel opens.
function LR_PanelMainMenuButton(name)
  return LR_PanelButtonWindow(name, "mg_main_menu_label", function() SetGamePause(false); QuitToMainMenu() end, 250)
end
