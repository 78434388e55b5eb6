-- The options screen's place: its title and a way back, until the screen itself is built.
PlaceholderScreen("options")
