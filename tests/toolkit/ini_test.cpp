// The INI reader: its syntax on the examples and edge cases of the format, merging sections,
// and reloading a changed file.
#include <gtest/gtest.h>

#include "memory_files.h"
#include "toolkit/ini.h"

using toolkit_test::TMemoryFiles;

namespace {

TEST(Ini, ReadsValuesByTheFormatsRules)
{
    const struct
    {
        const char* text;
        const char* section;
        const char* key;
        const char* value;
    } kCases[] = {
        {"[S]\nspeed = 1.5\n", "S", "speed", "1.5"},
        {"[S]\na = 1 2 3", "S", "a", "123"},
        {"[S]\nv = \"hello world\" // note\n", "S", "v", "hello world"},
        {"[S]\nd = a/b\n", "S", "d", "a/b"},
        {"[S]\nd = a/\n", "S", "d", "a/"},
        {"[S]\ne = x // note\n", "S", "e", "x"},
        {"[S]\nq = \"a//b\"\n", "S", "q", "a//b"},
        {"[S]\nb = \"say \\\"hi\\\"\"\n", "S", "b", "say \"hi\""},
        {"[S]\nb = \"back\\slash\"\n", "S", "b", "back\\slash"},
        {"[S]\nt = \"a\tb c\"\n", "S", "t", "ab c"},
        {"[S]\nk==v\n", "S", "k", "=v"},
        {"[S]\nfoo\nbar=2\n", "S", "foobar", "2"},
        {"[S]\nc = 5\r\nn = 6\r\n", "S", "c", "5"},
        {"[S]\nc = 5\r\nn = 6\r\n", "S", "n", "6"},
        {"[S]\nw = a[b]\n", "S", "w", "a[b]"},
        {"[S]\nu = \"open\nnext = 1\n", "S", "u", "open"},
        {"[S]\nu = \"open\nnext = 1\n", "S", "next", "1"},
        {"[S]\nafter = \"x\" y z /w\n", "S", "after", "x/"},
        {"[ a b ]\nk = 1\n", " a b ", "k", "1"},
        {"[S]\nk = 1\nk = 2\n", "S", "k", "2"},
        {"x = 1\n[S]\n", "S", "x", ""}, // lines before the first header are ignored
        {"[S]\n// x = 1\n", "S", "x", ""},
        {"[S]\n/ a = 3\n", "S", "a", ""},
        {"[S]\nk = 1\n", "T", "k", ""},
        {"[S]\nk = 1\n", "S", "missing", ""},
    };
    int n = 0;
    for (const auto& c : kCases)
    {
        TMemoryFiles files;
        const std::string name = "case" + std::to_string(n++) + ".ini";
        files.Add(name, c.text);
        TIni ini(name.c_str());
        EXPECT_EQ(ini.Get(c.section, c.key), c.value) << c.text;
    }
}

TEST(Ini, SectionsReadTwiceMergeAndEmptySectionsExist)
{
    TMemoryFiles files;
    files.Add("cars.ini", "[CAR]\nspeed = 1\n[EMPTY]\n[CAR]\ncolour = red\nspeed = 3\n[LAST]");
    TIni ini("cars.ini");
    EXPECT_EQ(ini.Get("CAR", "speed"), "3");
    EXPECT_EQ(ini.Get("CAR", "colour"), "red");
    EXPECT_TRUE(ini.SectionExist("EMPTY"));
    EXPECT_TRUE(ini.SectionExist("LAST")) << "a header on the last line without a line end";
    EXPECT_FALSE(ini.SectionExist("car")) << "names are case-sensitive";
}

TEST(Ini, MissingFileHasNoSections)
{
    TIni ini("nowhere.ini");
    EXPECT_TRUE(ini.IsEmpty());
    EXPECT_FALSE(ini.SectionExist("S"));
    EXPECT_EQ(ini.Get("S", "k"), "");
}

TEST(Ini, ReloadAddsAndReplacesButKeepsVanishedKeys)
{
    TMemoryFiles files;
    files.Add("scene.ini", "[A]\nkeep = 1\nchange = old\n[GONE]\nx = 1\n");
    TIni ini("scene.ini");
    files.Add("scene.ini", "[A]\nchange = new\nadded = 2\n");
    ini.Reload();
    EXPECT_EQ(ini.Get("A", "keep"), "1");
    EXPECT_EQ(ini.Get("A", "change"), "new");
    EXPECT_EQ(ini.Get("A", "added"), "2");
    EXPECT_EQ(ini.Get("GONE", "x"), "1");
}

} // namespace
