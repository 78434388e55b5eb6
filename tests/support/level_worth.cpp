/*
 * Judges the goals of a world's levels by their share of the points its guests can bring, and
 * compares a Markdown table of those numbers with freshly made rows. ShareFaults checks each level
 * by itself, against the level before it and against the first, and gathers messages instead of
 * stopping at the first fault. LevelTableFaults compares whole lines from TableLine with the file,
 * and rewrites the file only when a line differs and the environment asks for it.
 */
#include "support/level_worth.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <map>
#include <numeric>
#include <sstream>

namespace level_worth {
namespace {

// "About half to two thirds" and "about nine tenths".
constexpr double kGoalShareLow = 0.49, kGoalShareHigh = 0.68;
constexpr double kExpertShareLow = 0.85, kExpertShareHigh = 0.95;
// Gently: a share grows by at most this much from a level to the next, and falls by no more
// than the rounding of a goal to a round number can make it.
constexpr double kGoalStep = 0.05, kExpertStep = 0.03, kRounding = 0.005;

// The level table starts at its header line; its rows follow, one a level.
constexpr const char* kTableHeader = "| Level |";
constexpr const char* kLevelTableFile = "docs/levels.md";

std::string Percent(double share)
{
    return std::to_string(int(std::lround(share * 100.0))) + "%";
}

std::string Fault(const TLevelWorth& level, const std::string& what)
{
    return level.Name() + " (" + std::to_string(level.guests.size()) + " guests, full service " +
           std::to_string(level.FullService()) + ", goal " + std::to_string(level.goal) + ", expert " +
           std::to_string(level.expertGoal) + "): " + what;
}

// With a full service of 1000, goals from 490 to 680 and expert goals from 850 to 950 lie in
// range. A level whose guests bring nothing has shares of 0 and so fails both range checks.
void CheckRange(const TLevelWorth& level, std::vector<std::string>& faults)
{
    if (level.GoalShare() < kGoalShareLow || level.GoalShare() > kGoalShareHigh)
        faults.push_back(Fault(level, "the goal is " + Percent(level.GoalShare()) + " of the full-service score"));
    if (level.ExpertShare() < kExpertShareLow || level.ExpertShare() > kExpertShareHigh)
        faults.push_back(
            Fault(level, "the expert goal is " + Percent(level.ExpertShare()) + " of the full-service score"));
    if (level.expertGoal <= level.goal)
        faults.push_back(Fault(level, "the expert goal does not lie above the goal"));
    // Equality is a fault too: the best third has to stay short of the goal.
    if (level.BestThird() >= level.goal)
        faults.push_back(
            Fault(level, "serving a third of the guests brings " + std::to_string(level.BestThird()) + ", the goal"));
}

// From a goal share of 0.55, a next share of 0.59 passes, 0.61 climbs too fast and 0.54 falls by
// more than rounding explains.
void CheckStep(const TLevelWorth& before, const TLevelWorth& level, std::vector<std::string>& faults)
{
    const double goalStep = level.GoalShare() - before.GoalShare();
    const double expertStep = level.ExpertShare() - before.ExpertShare();
    if (goalStep < -kRounding || goalStep > kGoalStep)
        faults.push_back(Fault(level, "the goal's share moves from " + Percent(before.GoalShare()) + " to " +
                                          Percent(level.GoalShare())));
    if (expertStep < -kRounding || expertStep > kExpertStep)
        faults.push_back(Fault(level, "the expert goal's share moves from " + Percent(before.ExpertShare()) + " to " +
                                          Percent(level.ExpertShare())));
}

std::string LevelTablePath()
{
    return std::string(OX_TEST_SOURCE_DIR) + "/" + kLevelTableFile;
}

// The level in the first cell of a table line, or 0.
int RowLevel(const std::string& line)
{
    if (line.rfind("| ", 0) != 0)
        return 0;
    // Reading stops at the first character that is no digit, so "| 12 | 90 s" gives 12; a cell
    // without a number gives 0.
    return std::atoi(line.c_str() + 2);
}

} // namespace

int TLevelWorth::FullService() const
{
    return std::accumulate(guests.begin(), guests.end(), 0);
}

// Sorts a copy, because guests keeps the arrival order. Adding 2 before dividing rounds up: 10
// guests give 12 / 3 = 4, and an empty level gives 0.
int TLevelWorth::BestThird() const
{
    std::vector<int> best = guests;
    std::sort(best.begin(), best.end(), std::greater<int>());
    const size_t third = (best.size() + 2) / 3;
    return std::accumulate(best.begin(), best.begin() + long(third), 0);
}

double TLevelWorth::GoalShare() const
{
    return FullService() > 0 ? double(goal) / FullService() : 0.0;
}

double TLevelWorth::ExpertShare() const
{
    return FullService() > 0 ? double(expertGoal) / FullService() : 0.0;
}

std::string TLevelWorth::Name() const
{
    return std::string(expert ? "expert" : "story") + " level " + std::to_string(level);
}

std::vector<std::string> ShareFaults(const std::vector<TLevelWorth>& world)
{
    std::vector<std::string> faults;
    for (size_t i = 0; i < world.size(); ++i)
    {
        CheckRange(world[i], faults);
        if (i > 0)
            CheckStep(world[i - 1], world[i], faults);
        // CheckStep lets small falls pass, and several in a row could bring a later level back to
        // where the world began, so each one is also held against the first.
        if (i > 0 && world[i].GoalShare() <= world[0].GoalShare())
            faults.push_back(Fault(world[i], "asks no more of the full-service score than the world's first level"));
    }
    return faults;
}

// The level number comes from the story entry alone; then story and expert each add five cells,
// such as "90 s | 8 | 1000 | 550 (55%) | 900 (90%)". The comparison is by exact text, so a change
// of format here makes the file's rows differ.
std::string TableLine(const TTableRow& row)
{
    std::ostringstream line;
    line << "| " << row.story.level;
    for (const TLevelWorth* mode : {&row.story, &row.expert})
        line << " | " << mode->seconds << " s | " << mode->guests.size() << " | " << mode->FullService() << " | "
             << mode->goal << " (" << Percent(mode->GoalShare()) << ") | " << mode->expertGoal << " ("
             << Percent(mode->ExpertShare()) << ")";
    line << " |";
    return line.str();
}

std::vector<std::string> LevelTableFaults(const std::vector<TTableRow>& rows)
{
    std::ifstream in(LevelTablePath());
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    const auto header = std::find_if(lines.begin(), lines.end(),
                                     [](const std::string& line) { return line.rfind(kTableHeader, 0) == 0; });
    if (header == lines.end())
        return {std::string(kLevelTableFile) + " has no table starting \"" + std::string(kTableHeader) + "\""};
    // The header, its rule line, then the rows by level.
    const auto first = header + 2 <= lines.end() ? header + 2 : lines.end();
    // The table ends at the first line without a leading bar, or at the end of the file.
    const auto last = std::find_if(first, lines.end(), [](const std::string& line) { return line.rfind("|", 0) != 0; });
    std::map<int, std::string> table;
    // The map sorts by level, and of two lines with the same number the later one stays.
    for (auto line = first; line != last; ++line)
        table[RowLevel(*line)] = *line;

    std::vector<std::string> faults;
    for (const TTableRow& row : rows)
    {
        const std::string wanted = TableLine(row);
        const auto found = table.find(row.story.level);
        if (found == table.end() || found->second != wanted)
            faults.push_back(std::string(kLevelTableFile) + "'s level table: level " + std::to_string(row.story.level) +
                             " should read\n" + wanted + "\n(OX_UPDATE_LEVEL_TABLE=1 writes it)");
        // Stored whether or not it matched, so the map ends as the complete table to write, while
        // levels absent from rows keep their old line.
        table[row.story.level] = wanted;
    }
    const char* update = std::getenv("OX_UPDATE_LEVEL_TABLE");
    if (faults.empty() || !update || std::string(update) != "1")
        return faults;

    // Text before the rows and after the table is carried over unchanged; only the rows between
    // are replaced.
    std::vector<std::string> written(lines.begin(), first);
    for (const auto& [level, line] : table)
        written.push_back(line);
    written.insert(written.end(), last, lines.end());
    std::ofstream out(LevelTablePath(), std::ios::trunc);
    for (const std::string& line : written)
        out << line << '\n';
    return {};
}

} // namespace level_worth
