/*
 * Turns feed text into a list of input lines and a list of messages for the lines it cannot read.
 * ParseFeed is the common path: it cuts comments, counts lines and hands what is left to
 * ParseLine, which splits off the condition, looks the action up in kActions, then reads the
 * argument and the options. ReadFeedFile supplies the text from a file, and ParseClickList
 * rewrites a click list as feed lines so that both forms share one parser. A bad line does not end
 * ParseFeed, so a feed can hold lines and errors together.
 */
#include "shell/feed.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <sstream>

#include "ox/event.h"

namespace {

struct TActionName
{
    const char* word;
    TFeedLine::eAction action;
    // Actions with this set share one branch of ParseLine. An action without it needs a branch of
    // its own there, unless it takes no argument, like "wait".
    bool takesPoint;
};

constexpr TActionName kActions[] = {
    {"press", TFeedLine::kPress, true},
    {"move", TFeedLine::kMove, true},
    {"release", TFeedLine::kRelease, true},
    {"tap", TFeedLine::kTap, true},
    {"doubletap", TFeedLine::kDoubleTap, true},
    {"shot", TFeedLine::kShot, false},
    {"wait", TFeedLine::kWait, false},
    {"key", TFeedLine::kKey, false},
    {"type", TFeedLine::kType, false},
    {"console", TFeedLine::kConsole, false},
    {"aim", TFeedLine::kAim, false},
};

// Where the pattern starts in the text outside double-quoted parts (a backslash escapes the
// character after it inside them), or npos.
size_t FindOutsideQuotes(const std::string& text, const std::string& pattern)
{
    bool quoted = false;
    for (size_t i = 0; i < text.size(); ++i)
    {
        if (quoted)
        {
            // Skipping the escaped character keeps \" from ending the quoted part. A quote that is
            // never closed hides the rest of the text from the search.
            if (text[i] == '\\')
                ++i;
            else if (text[i] == '"')
                quoted = false;
        }
        else if (text[i] == '"')
            quoted = true;
        else if (text.compare(i, pattern.size(), pattern) == 0)
            return i;
    }
    return std::string::npos;
}

// A text in double quotes at the start of the stream (blanks before it skipped), with \" and \\.
bool ReadQuoted(std::istream& in, std::string& text)
{
    in >> std::ws;
    if (in.get() != '"')
        return false;
    text.clear();
    for (int c = in.get(); c != EOF; c = in.get())
    {
        if (c == '"')
            return true;
        if (c == '\\')
        {
            c = in.get();
            // Any other escape, such as \n, fails the text, and so does a backslash at its very
            // end, since EOF matches neither character.
            if (c != '"' && c != '\\')
                return false;
        }
        text += char(c);
    }
    return false;
}

// The key code of a key name: the named keys, F1..F12, or one printable character.
bool ReadKey(const std::string& word, int& key)
{
    static const struct
    {
        const char* name;
        int32_t key;
    } kNamed[] = {{"Enter", VT51::TEvent::kEnter},
                  {"Escape", VT51::TEvent::kEscape},
                  {"Backspace", VT51::TEvent::kBackspace},
                  {"Space", ' '}};
    for (const auto& named : kNamed)
        if (word == named.name)
        {
            key = named.key;
            return true;
        }
    int number = 0, used = 0;
    // %n stores how many characters %d used, and with the F added they must make up the whole
    // word: F12 uses 2 of 3 and passes, F1x uses 1 of 3 and is refused. A lone F is too short for
    // this branch and is read as a plain character below.
    if (word.size() > 1 && word[0] == 'F' && std::sscanf(word.c_str() + 1, "%d%n", &number, &used) == 1 &&
        used + 1 == int(word.size()) && number >= 1 && number <= 12 && word[1] != '0')
    {
        // F1 is kFnBase itself, so F4 is kFnBase + 3.
        key = int(int64_t(VT51::TEvent::kFnBase) + number - 1);
        return true;
    }
    // isgraph leaves out the blank, which is why Space needs a name. The cast matters because a
    // negative char passed to isgraph is undefined behaviour.
    if (word.size() == 1 && std::isgraph((unsigned char)word[0]))
    {
        key = (unsigned char)word[0];
        return true;
    }
    return false;
}

std::string Trimmed(const std::string& text)
{
    // The \r is needed for files with CRLF line ends: they are opened in binary mode and getline
    // leaves it on the line.
    const size_t first = text.find_first_not_of(" \t\r");
    if (first == std::string::npos)
        return std::string();
    return text.substr(first, text.find_last_not_of(" \t\r") - first + 1);
}

// A whole non-negative decimal number.
bool ReadCount(const std::string& word, int& count)
{
    int used = 0;
    // The count is written even when the word is refused: "3x" stores 3 and then fails because 1
    // of 2 characters was used. ParseFeed drops such a line, so the leftover value is not seen.
    return !word.empty() && word[0] != '-' && std::sscanf(word.c_str(), "%d%n", &count, &used) == 1 &&
           used == int(word.size());
}

// "x,y", or "@name" of letters, digits and '_'.
bool ReadPoint(const std::string& word, TFeedLine& line)
{
    // Callers pass a word just read from a stream, so it has at least one character.
    if (word[0] == '@')
    {
        line.point = word.substr(1);
        return !line.point.empty() && std::all_of(line.point.begin(), line.point.end(),
                                                  [](char c) { return std::isalnum((unsigned char)c) || c == '_'; });
    }
    int used = 0;
    // "620,504" uses all 7 characters. "620, 504" arrives as two words, and the first one fails
    // here.
    return std::sscanf(word.c_str(), "%d,%d%n", &line.x, &line.y, &used) == 2 && used == int(word.size());
}

// Reads one line that holds something; answers the reason it is not understood, or empty.
std::string ParseLine(const std::string& text, TFeedLine& line)
{
    // "when" takes the rest of the line, so it is cut off before the words are read.
    std::string head = text;
    // The added blanks let "when" match as the first or last word, and the leading one makes the
    // result the index of "when" in the unpadded text. For "wait when lua x" it is 5: the head is
    // "wait " and the condition starts after index 9.
    const size_t when = FindOutsideQuotes(" " + text + " ", " when ");
    if (when != std::string::npos)
    {
        line.condition = Trimmed(text.substr(std::min(text.size(), when + 4)));
        head = text.substr(0, when);
        if (line.condition.empty())
            return "\"when\" without a condition";
    }
    std::istringstream words(head);
    std::string word;
    words >> word;
    const TActionName* action = nullptr;
    for (const TActionName& candidate : kActions)
        if (word == candidate.word)
            action = &candidate;
    if (!action)
        return "unknown action \"" + word + "\"";
    line.action = action->action;
    if (action->takesPoint)
    {
        if (!(words >> word) || !ReadPoint(word, line))
            return "a point x,y or @name is missing";
    }
    else if (line.action == TFeedLine::kShot)
    {
        // The next word is the name whatever it is: "shot after 5" is named "after" and then fails
        // on the unexpected "5".
        if (!(words >> line.name))
            return "a shot without a name";
    }
    else if (line.action == TFeedLine::kKey)
    {
        if (!(words >> word) || !ReadKey(word, line.key))
            return "a key name (Enter, Escape, Backspace, Space, F1..F12 or one character) is missing";
    }
    else if (line.action == TFeedLine::kAim)
    {
        if (!(words >> word) || (word != "pictures" && word != "touch"))
            return "\"aim\" takes \"pictures\" or \"touch\"";
        line.aimAtPictures = word == "pictures";
    }
    else if (line.action == TFeedLine::kType || line.action == TFeedLine::kConsole)
    {
        if (!ReadQuoted(words, line.text))
            return "a text in double quotes is missing";
        if (line.action == TFeedLine::kConsole && line.text.empty())
            return "an empty console line";
    }
    // The options may come in either order, and a repeated one overwrites the earlier value.
    while (words >> word)
    {
        int* count = word == "after" ? &line.after : word == "limit" ? &line.limit : nullptr;
        if (!count)
            return "unexpected \"" + word + "\"";
        if (!(words >> word) || !ReadCount(word, *count))
            return "\"after\" and \"limit\" take a number of frames";
    }
    if (line.limit == 0)
        return "a limit of 0 frames";
    return std::string();
}

} // namespace

TFeed ParseFeed(const std::string& text, const std::string& name)
{
    TFeed feed;
    std::istringstream lines(text);
    int number = 0;
    for (std::string raw; std::getline(lines, raw);)
    {
        // Blank and comment lines are counted too, so messages give the line's real place in the
        // text.
        ++number;
        // Comments are cut before "when" is looked for, so a '#' outside double quotes ends a
        // condition as well.
        const std::string content = Trimmed(raw.substr(0, FindOutsideQuotes(raw, "#")));
        if (content.empty())
            continue;
        TFeedLine line;
        line.where = name + ":" + std::to_string(number) + ": " + content;
        const std::string error = ParseLine(content, line);
        if (error.empty())
            feed.lines.push_back(line);
        else
            feed.errors.push_back(line.where + ": " + error);
    }
    return feed;
}

TFeed ReadFeedFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    if (!in)
    {
        TFeed feed;
        // An empty file that opens gives a feed with neither lines nor errors.
        feed.errors.push_back(path + ": the feed file cannot be read");
        return feed;
    }
    return ParseFeed(std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()), path);
}

TFeed ParseClickList(const std::string& text)
{
    // Each "frame:x,y" becomes a tap that many frames after the one before it.
    std::string lines;
    int previous = 0;
    for (const char* at = text.c_str(); *at;)
    {
        int frame = 0, x = 0, y = 0, used = 0;
        if (std::sscanf(at, "%d:%d,%d%n", &frame, &x, &y, &used) != 3)
        {
            // This text begins with no known action, so ParseFeed turns it into an error. The taps
            // before it are kept and everything after it is given up.
            lines += std::string("not understood: ") + at + "\n";
            break;
        }
        // Frames in the list count from the start, while "after" counts from the line before: 30
        // and then 60 become "after 30" twice. A frame lower than the one before it gives "after
        // 0".
        lines += "tap " + std::to_string(x) + "," + std::to_string(y) + " after " +
                 std::to_string(std::max(0, frame - previous)) + "\n";
        previous = frame;
        at += used;
        if (*at == ';')
            ++at;
    }
    return ParseFeed(lines, "OX_SCRIPTED_CLICKS");
}
