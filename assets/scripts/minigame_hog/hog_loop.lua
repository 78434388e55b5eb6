-- Stands in for the hidden-object minigame until it is built: its name on screen, and Continue
-- goes on to the coming restaurant level, as the minigame's continue panel does.
PlaceholderScreen("hog_loop", function() SetLoadPart(9); LuaLoader() end, "lr_continue_label")
