#pragma once
// Derivation of the machine fingerprint and the computer id, split out so each step can be
// checked on its own.

#include "ox/str.h"

#include <cstdint>

namespace VT51 {

// 64-bit hash of the first machine-id file that exists and holds text (surrounding white
// space ignored); false when none does.
bool FingerprintFromMachineIdFiles(const char* const* paths, int count, uint64_t& fingerprint);

// The 16-character computer id of a fingerprint.
str ComputerIdFromFingerprint(uint64_t fingerprint);

} // namespace VT51
