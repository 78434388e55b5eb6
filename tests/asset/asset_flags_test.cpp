/*
 * Checks how TAsset reads and rewrites a name made of a base, a question mark and flags. One table
 * feeds the same name and flags to AddFlags and to RemoveFlags, so a row pins both results at
 * once. The second test pins BaseName, which cuts at the first question mark and leaves folders
 * and the extension alone.
 */
#include "ox/asset.h"

#include <gtest/gtest.h>

namespace VT51 {
namespace {

struct FlagCase
{
    const char* name;
    const char* flags;
    const char* added;   // AddFlags(name, flags)
    const char* removed; // RemoveFlags(name, flags)
};

TEST(AssetFlags, AreSplitAtCommasAndQuestionMarksAndWrittenSortedAndUnique)
{
    const FlagCase cases[] = {
        {"a.png", "", "a.png", "a.png"},
        {"a.png?b,a", "c", "a.png?a,b,c", "a.png?a,b"},
        {"hero.png?slow", "alpha,slow", "hero.png?alpha,slow", "hero.png"},
        {"a.png?slow,proxyload,alpha", "slow,proxyload", "a.png?alpha,proxyload,slow", "a.png?alpha"},
        // Two separators in a row make an empty flag.
        {"a.png?x,,y", "", "a.png?,x,y", "a.png?,x,y"},
        // A second "?" separates like ",".
        {"a.png?x?y", "x", "a.png?x,y", "a.png?y"},
        {"a.png?a,a,b", "b", "a.png?a,b", "a.png?a"},
        {"dir/a.png", "slow", "dir/a.png?slow", "dir/a.png"},
    };
    for (const FlagCase& c : cases)
    {
        SCOPED_TRACE(std::string(c.name) + " with " + c.flags);
        EXPECT_STREQ(TAsset::AddFlags(c.name, c.flags).get_utf8(), c.added);
        // Once no flag is left the question mark goes too. An empty flags argument names no flag,
        // so it leaves even an empty flag in place.
        EXPECT_STREQ(TAsset::RemoveFlags(c.name, c.flags).get_utf8(), c.removed);
    }
}

TEST(AssetFlags, BaseNameEndsBeforeTheFirstQuestionMark)
{
    const std::pair<const char*, const char*> cases[] = {
        {"a.png", "a.png"}, {"a.png?x?y", "a.png"}, {"?x", ""}, {"", ""}, {"dir/a?", "dir/a"}};
    for (const auto& [name, base] : cases)
        EXPECT_STREQ(TAsset::BaseName(name).get_utf8(), base) << name;
}

} // namespace
} // namespace VT51
