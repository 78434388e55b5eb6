-- The first comic: the harbour at dawn and the heroine at the galley door; after the last panel,
-- the restaurant chooser.
ReadFile("scripts/comics/comic_pages.lua"){ name = "comic1", pages = 2,
  ending = function() ShowCutscene(-1) end,
}
