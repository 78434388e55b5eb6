// The main station's cooking cycle: states and their entry actions, the frame update, the
// operation and its heart, the visits of the heroine and the apprentice, the upgrades of the times.
#include "pirateship/sim/mainst.h"
