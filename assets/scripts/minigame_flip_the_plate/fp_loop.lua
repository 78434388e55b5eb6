-- Stands in for the flip-the-plate minigame until it is built: its name on screen, and Continue
-- goes on to the coming level, as the minigame's continue panel does.
PlaceholderScreen("fp_loop", function() SetLoadPart(9); LuaLoader() end, "lr_continue_label")
