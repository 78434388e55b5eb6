-- The game's main script: the main menu, opened again whenever a screen returns to it
-- (QuitToMainMenu pops every screen above the bottom one).

-- The screen that QuitToMainMenu comes back to.
local kStartScreen = "scripts/mainmenu.lua"

return function()
  -- Every text is set in the game's display font unless its window names another.
  SetDefaultStyle{ font = { "fonts/vagrounded.mvec", 20, Color(42, 30, 60, 255) } }
  while true do
    DoModal(kStartScreen)
  end
end
