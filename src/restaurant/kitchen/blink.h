// The kitchen objects' highlight glow is the toolkit's.
#pragma once

#include "toolkit/glowblink.h"

using TLRBlink = TGlowBlink;
