/*
 * Swaps one stretch of a text file on disk for other text, and ends a run on such content by
 * closing the game and checking its debug text.
 */
#include "content_damage.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include "level_run.h"

namespace VT51::Testing {

namespace fs = std::filesystem;

void Cut(const fs::path& file, const std::string& from, const std::string& to, const std::string& with)
{
    std::string text = ReadText(file);
    const size_t begin = text.find(from);
    ASSERT_NE(std::string::npos, begin) << file << ": " << from;
    // The search for `to` begins where `from` begins, not after it, so a `to` that also occurs
    // inside `from` matches there.
    const size_t end = to.empty() ? begin + from.size() : text.find(to, begin);
    ASSERT_NE(std::string::npos, end) << file << ": " << to;
    text.replace(begin, end - begin + (to.empty() ? 0 : to.size()), with);
    std::ofstream(file, std::ios::binary) << text;
}

void ExpectDebugLineAndCleanExit(TLevelRun& run, const TDebugCapture& debug, const std::string& debugLine)
{
    EXPECT_TRUE(debug.Contains(debugLine)) << debug.Text();
    // Closing comes before the script checks, so an error logged during the close is caught too.
    EXPECT_EQ(0, run.Close()) << debug.Text();
    EXPECT_FALSE(debug.Contains("Lua error")) << debug.Text();
    EXPECT_FALSE(debug.Contains("Lua Error")) << debug.Text();
}

} // namespace VT51::Testing
