// The level score recomputed from the score system's event lines ("Score event <operation>
// <name> <value>... points <points>") with the prices of a world's scores file (the log ride's
// or the pirate ship's: their score systems share one keeper), by the scoring rules:
// deliveries, payments and clearings each run a combo of 1 to 6 that multiplies their base
// points and any one of them restarts the other two; tips rise with the mood in steps of 5
// from "tips_min"; the score never falls below 0.
#pragma once

#include <filesystem>
#include <string>

namespace VT51::Testing {

class TScoreReplay
{
public:
    TScoreReplay(const std::filesystem::path& scoresFile, const std::string& debugText);

    int Events() const { return mEvents; }
    unsigned Score() const { return mScore; }
    // One line per event whose logged points differ from the recomputed ones; empty when none.
    const std::string& Mismatches() const { return mMismatches; }

private:
    int mEvents = 0;
    unsigned mScore = 0;
    std::string mMismatches;
};

} // namespace VT51::Testing
