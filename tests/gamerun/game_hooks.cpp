// The game's hooks, linked into the game's end-to-end tests exactly as into the program.
#include "../../src/hooks.cpp"
