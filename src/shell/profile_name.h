// The one rule for a profile's name, applied where a name is made (the profile screen's new
// profile, a rename) and where a saved one is read at start: well-formed UTF-8 without control
// characters, without the white space around it (which shows as nothing, and would make "Ann"
// and "Ann " two profiles that look the same), and not empty.
#pragma once

#include <string>

#include "ox/str.h"

// The name as a profile keeps it: ill-formed bytes dropped, each run of control characters one
// space, the white space around it gone. Empty when nothing is left.
VT51::str CleanProfileName(const VT51::str& name);

// The name holds control characters or bytes that are not well-formed UTF-8.
bool HoldsUnshowableCharacters(const VT51::str& name);

// Why a saved name breaks the rule, as a debug line says it ("it has no saved name"); empty
// for a usable name. Stored: the file holds a value for the name (which may read as nothing).
std::string ProfileNameFlaw(const VT51::str& name, bool stored);

// The name for a debug line: control characters and ill-formed bytes as \xNN, so the line
// stays one line.
std::string PrintableName(const VT51::str& name);
