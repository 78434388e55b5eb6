-- The third comic, after the log ride's last level: a letter from the house on the hill, the
-- house at night, the ghost granny at its kitchen door. After the last panel the game goes where
-- the saved progress leads, as after any other won level: the haunted house's first level.
ReadFile("scripts/comics/comic_pages.lua"){ name = "comic3", pages = 3,
  ending = function() PrepareLoadGame() end,
}
