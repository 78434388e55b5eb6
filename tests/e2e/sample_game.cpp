// The sample game's hooks, linked into the end-to-end tests exactly as into the program.
#include "../../samples/sample_hooks.cpp"
