-- Stands in for the second comic (after the pirate ship's last level) until it is drawn: its name
-- on screen, and Next goes on where the saved progress leads, to the log ride's first level.
PlaceholderScreen("comic2", function() PrepareLoadGame() end, "comic_next")
