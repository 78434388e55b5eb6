// The heroine's arrival at objects and her two hands: serving an object, taking and combining
// items, matching them against the orders, bonuses and the apprentice's list.
#include "pirateship/sim/ketta.h"
