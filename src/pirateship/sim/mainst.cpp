// The main station's construction, configuration and layout.
#include "pirateship/sim/mainst.h"
