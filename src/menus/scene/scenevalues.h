// Reading a menu scene file: the file from the configuration cache and its values as numbers.
// A missing key reads as the empty text, hence 0.
#pragma once

#include <utility>

#include "ox/str.h"
#include "ox/vectors.h"
#include "toolkit/ini.h"

namespace menuscene {

// The scene file from the resource manager's cache; a file that is not there (or no resource
// manager) gives an empty file and a debug line, so the scene is empty and ends at once.
const TIni& FetchSceneFile(const VT51::str& path);

// A decimal number; empty or missing reads as 0.
float ReadFloat(const TIni& ini, const VT51::str& section, const char* key);
// The first two numbers of the value, missing ones 0.
VT51::TVec2 ReadPair(const TIni& ini, const VT51::str& section, const char* key);
// A decimal integer, or the fallback when the value is empty or missing.
int ReadInt(const TIni& ini, const VT51::str& section, const char* key, int fallback);
// A decimal number, or the fallback when the value is empty or missing.
float ReadFloatOr(const TIni& ini, const VT51::str& section, const char* key, float fallback);

// The sections of the four window holders and the main menu's windows they carry, in the order
// they are made.
constexpr std::pair<const char*, const char*> kSceneHolders[] = {
    {"COPYRIGHT", "copyright_holder"},
    {"PLAY_BUTTONS", "play_buttons_holder"},
    {"BUTTONS", "buttons_holder"},
    {"WELCOME", "welcome_holder"},
};

// "PICTURE_3" and the like.
VT51::str NumberedSection(const char* kind, int number);

} // namespace menuscene
