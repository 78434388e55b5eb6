// The heroine's walking: paths on the walk grid, steps along them, animation states and her
// placement (depth band, perspective scale, hand items).
#include "pirateship/sim/ketta.h"
