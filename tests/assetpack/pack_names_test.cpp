// The whole asset pack names only what it has: every picture, animation, sound, curve, font,
// folder and script that a configuration file (assets/config) or a screen script (assets/scripts)
// names is a file of the pack, in every world the file serves; every string label they name is in
// the string table; and no screen is a placeholder. With OX_TEST_ASSET_TREE set, the checks read
// that tree instead of this one (a trial merge's, say).
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include "ox/file.h"
#include "ox/stringtable.h"
#include "support/asset_names.h"

namespace VT51::Testing {
namespace {

namespace fs = std::filesystem;

const std::vector<std::string> kWorlds = {"pirate_ship", "log_ride", "haunted_house", "submarine", "tree_top"};

// The worlds each minigame is played in (1 is the first).
const std::map<std::string, std::vector<int>> kMinigameWorlds = {{"minigame_flip_the_plate", {1, 3, 4, 5}},
                                                                 {"minigame_hog", {1, 2, 3, 4, 5}},
                                                                 {"minigame_up_in_the_air", {2, 3, 4, 5}},
                                                                 {"minigame_stacker", {3, 4, 5}}};

std::vector<std::string> Worlds(const std::vector<int>& numbers)
{
    std::vector<std::string> worlds;
    for (int number : numbers)
        worlds.push_back(kWorlds[size_t(number - 1)]);
    return worlds;
}

// The worlds a file of the pack serves (its path relative to the asset folder): a world's own
// folders serve that world, the restaurant screens' scripts worlds 2 to 5, a level file the world of
// its number, a minigame's files the worlds it is played in; everything else every world.
std::vector<std::string> WorldsOf(const std::string& file)
{
    static const std::regex kLevelFile(R"(config/levels/version\d/(?:pack|pack_expert|path)(\d)\.xml)");
    static const std::regex kMinigameLevel(R"(config/(minigame_\w+)/level(\d)\d\d\.xml)");
    std::smatch match;
    if (file.rfind("scripts/log_ride/", 0) == 0)
        return Worlds({2, 3, 4, 5});
    if (std::regex_match(file, match, kLevelFile))
        return Worlds({std::stoi(match[1])});
    if (file == "config/levels/version1/tutorial.xml")
        return Worlds({1});
    if (file == "config/levels/version1/tutorial2.xml")
        return Worlds({2});
    if (std::regex_match(file, match, kMinigameLevel))
        return Worlds({std::stoi(match[2])});
    for (const auto& [minigame, worlds] : kMinigameWorlds)
        if (file.find(minigame + "/") != std::string::npos)
            return Worlds(worlds);
    for (const std::string& world : kWorlds)
        if (file.find("/" + world + "/") != std::string::npos)
            return {world};
    return kWorlds;
}

// The configuration files and screen scripts, relative to the asset folder.
std::vector<std::string> PackFiles()
{
    std::vector<std::string> files;
    for (const char* folder : {"config", "scripts"})
        for (const auto& entry : fs::recursive_directory_iterator(AssetsFolder() / folder))
            if (entry.is_regular_file())
                files.push_back(fs::relative(entry.path(), AssetsFolder()).generic_string());
    std::sort(files.begin(), files.end());
    return files;
}

// Every name of a file or folder of the pack in a text: a word that starts with one of the pack's
// top folders, in quotes, after "=" or "(" or standing alone (scenery ini files write values bare).
std::set<std::string> PackNames(const std::string& text)
{
    static const std::regex kName(
        R"((?:^|[\s"'=(,>])((?:restaurants|customers|ketta|helper1|chef|audio|common|ui|fx|cursor|config|comics|mainmenu|map|)"
        R"(minigame_flip_the_plate|minigame_hog|minigame_stacker|minigame_up_in_the_air|shop|scripts|fonts|xsell)/[\w{}/.%\-]*))");
    std::set<std::string> names;
    for (std::string name : Captures(text, kName))
    {
        while (!name.empty() && name.back() == '.')
            name.pop_back(); // a sentence's full stop
        names.insert(name);
    }
    return names;
}

// A name the game completes at run time: some file of its folder begins with the part before
// the completion.
bool CompletedNameIsThere(const std::string& name, const std::string& world)
{
    const std::string inWorld = InWorld(name.substr(0, name.find('%')), world);
    const size_t slash = inWorld.rfind('/');
    const fs::path folder = AssetsFolder() / inWorld.substr(0, slash);
    const std::string start = inWorld.substr(slash + 1);
    if (!fs::is_directory(folder))
        return false;
    for (const auto& entry : fs::directory_iterator(folder))
        if (entry.path().filename().string().rfind(start, 0) == 0)
            return true;
    return false;
}

// The build converts the game's fonts into the asset folder (cmake/Fonts.cmake); git keeps none.
bool BuiltFont(const std::string& name)
{
    return ReadText(SourceTree() / "cmake/Fonts.cmake").find("/assets/" + name) != std::string::npos;
}

bool NameIsThere(const std::string& name, const std::string& world)
{
    // The picture the resource manager shows for the menu's logo.
    if (name == "mainmenu/logo")
        return NameIsThere("mainmenu/logo_ce", world);
    // A name completed with a number or a word ("%d", or a script's "ui/map/level_" .. look);
    // a completed folder name ("customers/%02d/") too.
    if (name.find('%') != std::string::npos || name.back() == '_')
        return CompletedNameIsThere(name, world);
    if (name.back() == '/')
        return fs::is_directory(AssetsFolder() / InWorld(name, world));
    if (name.rfind("fonts/", 0) == 0)
        return fs::is_regular_file(AssetsFolder() / name) || BuiltFont(name);
    return !ResolveAsset(name, world).empty();
}

TEST(PackNames, EveryFileOrFolderTheConfigurationAndScriptsNameIsInThePack)
{
    int named = 0;
    for (const std::string& file : PackFiles())
    {
        const std::vector<std::string> worlds = WorldsOf(file);
        for (const std::string& name : PackNames(ReadText(AssetsFolder() / file)))
        {
            ++named;
            for (const std::string& world : worlds)
            {
                EXPECT_TRUE(NameIsThere(name, world)) << name << " named in " << file << " (world " << world << ")";
                if (name.find("{world}") == std::string::npos)
                    break; // the same file in every world
            }
        }
    }
    // The kitchens, guests, shops, minigames, menus and comics name several hundred.
    EXPECT_GT(named, 500);
}

// Every sound the sound list configures is a sound file of the pack.
TEST(PackNames, EverySoundOfTheSoundListIsThere)
{
    static const std::regex kPath(R"(<sound\s[^>]*path="([^"]+)\")");
    const std::set<std::string> sounds = Captures(ReadText(AssetsFolder() / "config/sounds.xml"), kPath);
    ASSERT_GT(sounds.size(), 20u);
    for (const std::string& sound : sounds)
        EXPECT_TRUE(fs::is_regular_file(AssetsFolder() / (sound + ".ogg"))) << sound;
}

// Every sound and curve the game's code names (a whole string literal; a folder it only tests a
// name against excepted) is in the pack, in every world when the name holds the world.
TEST(PackNames, EverySoundAndCurveTheGameCodeNamesIsThere)
{
    static const std::regex kLiteral(R"re("((?:audio|config/curves)/[^"\s]*[^/"\s])")re");
    int named = 0;
    for (const auto& entry : fs::recursive_directory_iterator(SourceTree() / "src"))
    {
        if (entry.path().extension() != ".cpp" && entry.path().extension() != ".h")
            continue;
        for (const std::string& name : Captures(ReadText(entry.path()), kLiteral))
        {
            ++named;
            for (const std::string& world : kWorlds)
            {
                EXPECT_TRUE(NameIsThere(name, world))
                    << name << " named in " << entry.path() << " (world " << world << ")";
                if (name.find("{world}") == std::string::npos)
                    break;
            }
        }
    }
    // The kitchens, guests, minigames, menus and stings sound and move by well over a hundred.
    EXPECT_GT(named, 100);
}

// ---- string labels ----

// The string labels the configuration names: a button's or item's "label" and "hint_label", a
// tutorial step's "text", and a tutorial's "string_table_prefix" followed by each step's name.
std::set<std::string> ConfigLabels(const std::string& text)
{
    static const std::regex kLabel(R"(\b(?:label|hint_label|text)="([A-Za-z][\w]*)\")");
    static const std::regex kPrefix(R"(string_table_prefix="(\w+)\")");
    static const std::regex kStep(R"(<step\s+name="(\w+)\")");
    std::set<std::string> labels = Captures(text, kLabel);
    for (const std::string& prefix : Captures(text, kPrefix))
        for (const std::string& step : Captures(text, kStep))
            labels.insert(prefix + step);
    return labels;
}

// The arguments of a call whose "(" is at the position, split at its own commas.
std::vector<std::string> Arguments(const std::string& text, size_t open)
{
    std::vector<std::string> arguments(1);
    int depth = 0;
    char quote = 0;
    for (size_t i = open + 1; i < text.size(); ++i)
    {
        const char c = text[i];
        if (quote)
        {
            if (c == quote)
                quote = 0;
        }
        else if (c == '"' || c == '\'')
            quote = c;
        else if (c == '(' || c == '{' || c == '[')
            ++depth;
        else if (c == ')' || c == '}' || c == ']')
        {
            if (depth-- == 0)
                return arguments;
        }
        else if (c == ',' && depth == 0)
        {
            arguments.emplace_back();
            continue;
        }
        arguments.back() += c;
    }
    return arguments;
}

// The string literals of a piece of script that are labels: not a literal text ("#..."), not empty.
// A literal that the script completes ("help_page" .. n) is the start of labels: kept with a "*".
void AddLiterals(const std::string& piece, std::set<std::string>& labels)
{
    static const std::regex kLiteral(R"re(["']([A-Za-z]\w*)["'](\s*\.\.)?)re");
    for (auto it = std::sregex_iterator(piece.begin(), piece.end(), kLiteral); it != std::sregex_iterator(); ++it)
        labels.insert((*it)[1].str() + ((*it)[2].matched ? "*" : ""));
}

// The script with the initial texts of its text fields renamed: a field's "label" is shown as
// written, never looked up.
std::string WithoutFieldTexts(std::string text)
{
    for (size_t at = text.find("TextEdit{"); at != std::string::npos; at = text.find("TextEdit{", at + 1))
    {
        int depth = 0;
        for (size_t i = at + 8; i < text.size(); ++i)
        {
            if (text[i] == '{')
                ++depth;
            if (text[i] == '}' && --depth == 0)
                break;
            if (depth == 1 && text.compare(i, 5, "label") == 0)
                text.replace(i, 5, "shown");
        }
    }
    return text;
}

// The string labels the screen scripts name: what "label =" is given, and the arguments that a
// script function hands on to "label =" (found in every script: the panels' helpers are shared)
// or to the string table's "GetString".
std::set<std::string> ScriptLabels(const std::vector<std::string>& scripts)
{
    std::vector<std::string> texts;
    for (const std::string& script : scripts)
        texts.push_back(WithoutFieldTexts(script));
    static const std::regex kFunction(R"(function\s+([\w.:]+)\s*\(([^)]*)\))");
    static const std::regex kLabelValue(R"(\blabel\s*=\s*([^,\n}]+))");
    // Function name -> the indexes of its parameters that become labels.
    std::map<std::string, std::set<size_t>> forwarding = {{"GetString", {0}}};
    for (const std::string& text : texts)
        for (auto it = std::sregex_iterator(text.begin(), text.end(), kFunction); it != std::sregex_iterator(); ++it)
        {
            const std::vector<std::string> parameters = Arguments("(" + (*it)[2].str() + ")", 0);
            for (size_t i = 0; i < parameters.size(); ++i)
            {
                const std::string parameter = std::regex_replace(parameters[i], std::regex(R"(\s)"), "");
                if (parameter.empty() || parameter == "...")
                    continue;
                const std::regex passed(R"(\blabel\s*=\s*(?:[^,\n}]*\bor\s+)?)" + parameter + R"(\s*[,\n}])");
                if (std::regex_search(text, passed))
                    forwarding[(*it)[1].str()].insert(i);
            }
        }

    std::set<std::string> labels;
    for (const std::string& text : texts)
    {
        for (auto it = std::sregex_iterator(text.begin(), text.end(), kLabelValue); it != std::sregex_iterator(); ++it)
            AddLiterals((*it)[1].str(), labels);
        for (const auto& [function, indexes] : forwarding)
        {
            const std::regex call(R"((?:^|[^\w.:]))" + std::regex_replace(function, std::regex(R"([.:])"), R"(\$&)") +
                                  R"(\s*\()");
            for (auto it = std::sregex_iterator(text.begin(), text.end(), call); it != std::sregex_iterator(); ++it)
            {
                const size_t open = size_t(it->position(0) + it->length(0) - 1);
                // Not the definition itself.
                const size_t lineStart = text.rfind('\n', open) + 1;
                if (text.substr(lineStart, open - lineStart).find("function") != std::string::npos)
                    continue;
                const std::vector<std::string> arguments = Arguments(text, open);
                for (size_t index : indexes)
                    if (index < arguments.size())
                        AddLiterals(arguments[index], labels);
            }
        }
    }
    return labels;
}

// The game's string table as the game loads it ("strings.xml" of the asset folder).
class PackLabels : public ::testing::Test
{
protected:
    void SetUp() override
    {
        mOldCwd = fs::current_path();
        fs::current_path(SourceTree());
        TFile::ShutDownFileSystem();
        TFile::ScanForResources();
        ASSERT_TRUE(mTable.LoadStringTable(str("strings.xml")));
    }
    void TearDown() override
    {
        TFile::ShutDownFileSystem();
        fs::current_path(mOldCwd);
    }

    // The labels without a text; a label ending in "*" stands for the labels that begin with it.
    std::vector<std::string> Missing(const std::set<std::string>& labels) const
    {
        const std::string sheet = ReadText(AssetsFolder() / "strings.xml");
        std::vector<std::string> missing;
        for (const std::string& label : labels)
        {
            if (label.back() == '*')
            {
                const std::string cell = "<Data ss:Type=\"String\">" + label.substr(0, label.size() - 1);
                if (sheet.find(cell) == std::string::npos)
                    missing.push_back(label);
            }
            else if (str text; !mTable.Lookup(str(label.c_str()), &text))
                missing.push_back(label);
        }
        return missing;
    }

    fs::path mOldCwd;
    TStringTable mTable;
};

TEST_F(PackLabels, EveryLabelTheConfigurationNamesIsInTheStringTable)
{
    for (const std::string& file : PackFiles())
    {
        if (file.rfind("config/", 0) != 0)
            continue;
        const std::set<std::string> labels = ConfigLabels(ReadText(AssetsFolder() / file));
        EXPECT_EQ(std::vector<std::string>{}, Missing(labels)) << file;
    }
}

TEST_F(PackLabels, EveryLabelTheScreenScriptsNameIsInTheStringTable)
{
    std::vector<std::string> texts;
    for (const std::string& file : PackFiles())
        if (file.rfind("scripts/", 0) == 0)
            texts.push_back(ReadText(AssetsFolder() / file));
    const std::set<std::string> labels = ScriptLabels(texts);
    // The menus, panels and minigame screens name dozens.
    EXPECT_GT(labels.size(), 60u);
    EXPECT_EQ(std::vector<std::string>{}, Missing(labels));
}

// The finder itself, on the forms the scripts use.
TEST(PackLabelFinder, FindsLiteralsForwardedAndChosenLabels)
{
    const std::vector<std::string> texts = {
        "local function Wide(name, label, x)\n  return Button{ name = name, x = x,\n"
        "    Text{ name = \"label\", label = label },\n  }\nend\n"
        "Wide(\"ok\", \"options_ok\", 10)\n"
        "Text{ name = \"title\", label = medalsOnly and \"submit_medals_title\" or \"submit_title\" }\n"
        "Text{ name = \"n\", label = \"#\" .. GetString(\"map_level_number\", text) }\n"
        "Text{ name = \"t\", label = \"plain_label\" }\n"
        "TextEdit{ name = \"field\", length = 12, label = \"initial\" }\n"
        "Text{ name = \"p\" .. n, label = \"help_page\" .. n }\n",
        "Wide(\"back\", \"level_stub_back\", 20)\n"};
    const std::set<std::string> expected = {"options_ok",  "submit_medals_title", "submit_title", "map_level_number",
                                            "plain_label", "level_stub_back",     "help_page*"};
    EXPECT_EQ(expected, ScriptLabels(texts));
}

// Every comic screen's panels and captions: the pictures "comics/<name>/panel<n>.png" and the
// strings "<name>_caption<n>" for each of its pages.
TEST_F(PackLabels, EveryComicHasItsPanelsAndCaptions)
{
    static const std::regex kComic(R"re(name\s*=\s*"(\w+)",\s*pages\s*=\s*(\d+))re");
    int comics = 0;
    for (const auto& entry : fs::directory_iterator(AssetsFolder() / "scripts/comics"))
    {
        if (!entry.is_directory())
            continue;
        const std::string text = ReadText(entry.path() / "scene1.lua");
        std::smatch match;
        ASSERT_TRUE(std::regex_search(text, match, kComic)) << entry.path() << " names no comic and pages";
        ++comics;
        const std::string name = match[1];
        EXPECT_EQ(entry.path().filename().string(), name);
        const int pages = std::stoi(match[2]);
        EXPECT_GE(pages, 2) << name;
        std::set<std::string> captions;
        for (int page = 1; page <= pages; ++page)
        {
            EXPECT_TRUE(
                fs::is_regular_file(AssetsFolder() / "comics" / name / ("panel" + std::to_string(page) + ".png")))
                << name << " page " << page;
            captions.insert(name + "_caption" + std::to_string(page));
        }
        EXPECT_EQ(std::vector<std::string>{}, Missing(captions)) << name;
    }
    EXPECT_EQ(4, comics);
}

// ---- no placeholder screens ----

TEST(PackScreens, NoScreenScriptIsAPlaceholder)
{
    for (const std::string& file : PackFiles())
    {
        if (file.rfind("scripts/", 0) == 0)
        {
            EXPECT_EQ(std::string::npos, ReadText(AssetsFolder() / file).find("Placeholder")) << file;
        }
    }
    // A stand-in screen showed the name of the script it stood in for.
    static const std::regex kScriptInText(R"((scripts/[\w/]+\.lua))");
    EXPECT_EQ(std::set<std::string>{}, Captures(ReadText(AssetsFolder() / "strings.xml"), kScriptInText));
}

// Every screen script the game's code opens is in the pack (a name in a script command's Lua
// comment excepted).
TEST(PackScreens, EveryScreenScriptTheCodeOpensIsThere)
{
    static const std::regex kScript(R"(scripts/[\w/]+\.lua)");
    int named = 0;
    for (const auto& entry : fs::recursive_directory_iterator(SourceTree() / "src"))
    {
        if (entry.path().extension() != ".cpp")
            continue;
        const std::string text = ReadText(entry.path());
        for (auto it = std::sregex_iterator(text.begin(), text.end(), kScript); it != std::sregex_iterator(); ++it)
        {
            const size_t at = size_t(it->position(0));
            const size_t lineStart = text.rfind('\n', at) + 1;
            const std::string before = text.substr(lineStart, at - lineStart);
            if (before.find("--") != std::string::npos || before.find("//") != std::string::npos)
                continue;
            ++named;
            EXPECT_TRUE(fs::is_regular_file(AssetsFolder() / it->str())) << it->str() << " opened by " << entry.path();
        }
    }
    EXPECT_GT(named, 20);
    for (const char* comic : {"comic1", "comic2", "comic3", "comic_final"})
        EXPECT_TRUE(fs::is_regular_file(AssetsFolder() / "scripts/comics" / comic / "scene1.lua")) << comic;
}

} // namespace
} // namespace VT51::Testing
