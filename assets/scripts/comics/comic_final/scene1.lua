-- The final comic, after the haunted house's last level: the heroine's fame, the party of all her
-- friends, the trophy. The story is over (the game window has set the current level back to 1
-- and the progress is saved): after the last panel, the main menu.
ReadFile("scripts/comics/comic_pages.lua"){ name = "comic_final", pages = 3,
  ending = function() SetLoadPart(1); LuaLoader() end,
}
