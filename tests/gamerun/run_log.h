// What the game-run tests read back from a run's debug lines: the level records sent to the
// analytics client and the score system's events (written while its event log is on).
#pragma once

#include <regex>
#include <string>
#include <vector>

namespace VT51::Testing {

// What the pattern's group caught in each match in the log, in order.
inline std::vector<std::string> Caught(const std::string& log, const std::regex& pattern)
{
    std::vector<std::string> caught;
    for (std::sregex_iterator it(log.begin(), log.end(), pattern), end; it != end; ++it)
        caught.push_back((*it)[1].str());
    return caught;
}

// One numeric value of every level record sent to the analytics client, in order: "exit" (the
// reason the level was left), "tutorial" (-1 none, 0 shown, 1 skipped), "score" ...
inline std::vector<std::string> LevelRecords(const std::string& log, const std::string& parameter)
{
    return Caught(log, std::regex("Analytics event LevelCompleteStory \\{[^}]*" + parameter + " = '(-?[0-9]+)'"));
}

// The exit reasons of the level records, in order.
inline std::vector<std::string> LevelExits(const std::string& log)
{
    return LevelRecords(log, "exit");
}

// The score events of the run: "<operation> [<argument>...] points <points>".
inline std::vector<std::string> ScoreEvents(const std::string& log)
{
    return Caught(log, std::regex("Score event ([^\n]*)"));
}

} // namespace VT51::Testing
