-- Stands in for the third comic (after the log ride's last level) until it is drawn: its name on
-- screen, and Next leads to the main menu.
PlaceholderScreen("comic3", function() SetLoadPart(1); LuaLoader() end, "comic_next")
