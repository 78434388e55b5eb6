// Damage to a copy of the game's asset folder, for the runs that play the whole game on malformed
// content: text cut out of or put into a file, and the checks every such run ends with.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <ostream>
#include <string>

#include "support/asset_names.h"
#include "support/debug_capture.h"

namespace VT51::Testing {

class TLevelRun;

// Replaces the first text from `from` up to the end of `to` in the file (`to` empty: just `from`)
// with `with`; a failed expectation when the file lacks either.
void Cut(const std::filesystem::path& file, const std::string& from, const std::string& to, const std::string& with);

// The end of every damaged run: the damage's debug line was written, the program closes with exit
// status 0 and no script failed on the way.
void ExpectDebugLineAndCleanExit(TLevelRun& run, const TDebugCapture& debug, const std::string& debugLine);

// A damage case: its name, the damage done to the copy's asset folder and the debug line the game
// writes about it.
struct TContentDamage
{
    const char* name;
    void (*damage)(const std::filesystem::path& assets);
    const char* debugLine;
};

// What a minigame does with the damage.
enum class eMinigameOutcome
{
    kPlayed,  // played to its end (the continue or fail panel), then on to the restaurant
    kSkipped, // no panel: straight to the restaurant
};

// A minigame's damage case: as above, with what the minigame does with it.
struct TMinigameDamage
{
    const char* name;
    void (*damage)(const std::filesystem::path& assets);
    const char* debugLine;
    eMinigameOutcome outcome;
};

// A damage case in a failure's message: its name.
inline void PrintTo(const TContentDamage& damage, std::ostream* out)
{
    *out << damage.name;
}
inline void PrintTo(const TMinigameDamage& damage, std::ostream* out)
{
    *out << damage.name;
}

// The sets a run on a damaged minigame makes before letting the time run out.
constexpr int kDamagedMinigameSets = 2;

// A damage case's test name: its own name (a case type with a "name" member).
template <class TDamage>
std::string DamageName(const ::testing::TestParamInfo<TDamage>& info)
{
    return info.param.name;
}

} // namespace VT51::Testing
