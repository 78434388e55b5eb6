// The level's frame: objects and effects, the level clock, the goal and expert announcements, the
// dish of the day and the end of the shift.
#include "pirateship/play/level.h"
