// Signs that a menu scene file was damaged (cut short, emptied, overwritten with other bytes):
// what a file written for a scene never holds. The scene still shows what it could read.
#pragma once

#include <vector>

#include "ox/str.h"
#include "toolkit/ini.h"

namespace menuscene {

// What is wrong with the file, in the order checked; nothing for a sound file.
std::vector<VT51::str> FindDamage(const TIni& ini);

// One debug line naming the file and what is wrong with it, when anything is.
void ReportDamage(const TIni& ini);

} // namespace menuscene
