-- Stands in for the shop until it is built: its name on screen, and Continue goes on to the
-- minigame of the coming level, as the shop does once the player leaves it.
PlaceholderScreen("sh_shop_loop", function() ToMiniGame() end, "lr_continue_label")
