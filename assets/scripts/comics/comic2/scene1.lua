-- The second comic, after the pirate ship's last level: the ship reaches the amusement park, the
-- log ride's diner has lost its cook, the heroine takes over its kitchen. After the last panel
-- the game goes where the saved progress leads: the log ride's first level.
ReadFile("scripts/comics/comic_pages.lua"){ name = "comic2", pages = 3,
  ending = function() PrepareLoadGame() end,
}
