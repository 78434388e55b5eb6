// The heroine's order hints: which tables and which car at the drive-up window blink because
// she holds, or will hold after her planned visits, what they ordered.
#include "pirateship/sim/ketta.h"
