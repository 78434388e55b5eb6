// The heroine as a figure: construction, configuration, the frame step, the tap queue and its
// check marks, the hands-full label. Walking and paths are in kettawalk.cpp.
#include "pirateship/sim/ketta.h"
