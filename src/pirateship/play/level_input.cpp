// The level's touches: hover, taps routed to the waiting line or the heroine, the cursor and the
// highlights of a hovered guest's order.
#include "pirateship/play/level.h"
