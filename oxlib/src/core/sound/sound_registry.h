// Live sounds by flagged name, held weakly: the same flagged name gives the same sound while
// anyone holds it.
#pragma once

#include "ox/sound.h"

namespace VT51::SoundRegistry {

// The live sound registered under exactly that name, or empty.
TSoundPtr Find(const str& flaggedName);
// Registers the sound under the name (weakly), replacing a dead entry.
void Add(const str& flaggedName, const TSoundPtr& sound);

} // namespace VT51::SoundRegistry
