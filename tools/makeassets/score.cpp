/*
 * Turns a written score into a list of notes timed in seconds. Each line is split into words and
 * handed to Statement, which stores tracks, patterns and sections by name; after the last line,
 * the sections named by the form are played one after another into notes counted in beats. Swing,
 * legato and small irregularities are added only when beats become seconds. Most names must be
 * defined above the line that uses them, but the form is resolved at the end. A mistake throws a
 * TFault from wherever it is found, and ReadScore turns it into an error text.
 */
#include "score.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <map>
#include <sstream>

namespace makeassets {
namespace {

// Channels count from 0, so this is General MIDI's percussion channel 10. Melodic tracks must skip
// it, or their notes would sound as drums.
constexpr int kDrumChannel = 9;
// Lengths such as 1/3 do not add up exactly in floating point, so positions in beats are compared
// with this tolerance rather than for equality.
constexpr double kEpsilon = 1e-6;

struct TTrackDef
{
    TScoreTrack track;
    // For written notes, the octave until a note names its own; for patterns, the register around
    // which chords are placed.
    int octave = 4;
    int velocity = 90;
    double legato = 0.92;
};

// A pattern fills either tones or drumSteps, depending on drums. The step strings need not be one
// bar long: they repeat until the section ends.
struct TPattern
{
    int steps = 4;
    bool drums = false;
    // A digit picks one chord tone, "b" the bass, "c" the whole chord, "u" the chord without its
    // root; "." is silence and "-" holds what sounds.
    std::string tones;                                  // chord-tone steps
    std::vector<std::pair<int, std::string>> drumSteps; // drum key and its steps
};

// One track's line of a section: written notes, a pattern over the chords, or silence.
struct TLine
{
    enum EKind
    {
        eNotes,
        ePlay,
        eOff
    } kind = eOff;
    std::vector<std::string> tokens;
    std::string pattern;
    int transpose = 0;
    // Notes are only checked when the form is played, so the line is kept for the fault message.
    int sourceLine = 0;
};

// Root and bass are pitch classes from 0 to 11 without an octave; PlayPattern chooses the octave
// from the track. Without a slash in the chord's name the two are equal.
struct TChord
{
    int root = 0; // pitch class
    int bass = 0;
    std::vector<int> tones; // semitones above the root
};

// Chords stay as text together with a transposition, so a section made with "like" can be moved to
// another key without rewriting its tokens. Lines are keyed by track, so a later line for the same
// track replaces the earlier one.
struct TSection
{
    int bars = 0;
    std::vector<std::string> chordTokens;
    int chordTranspose = 0;
    double dynamics = 1;
    std::map<std::string, TLine> lines;
};

// A note in beats from the section's start, before swing, legato and the player's small
// irregularities.
struct TBeatNote
{
    double beat = 0, length = 0;
    int channel = 0, key = 60, velocity = 90;
    bool drum = false;
    double legato = 1; // the part of its length a note sounds
};

// Kept apart from std::exception, so the catch in Number cannot swallow a score fault.
struct TFault
{
    std::string message;
};

[[noreturn]] void Fail(int line, const std::string& message)
{
    throw TFault{"line " + std::to_string(line) + ": " + message};
}

// A line's words up to its comment: a word that starts with "#" (a sharp follows a letter).
std::vector<std::string> Words(const std::string& line)
{
    // The first word starting with "#" ends the line: "f#4 # high" gives only "f#4". Words read by
    // >> are never empty, so looking at the first character is sound.
    std::vector<std::string> words;
    std::istringstream in(line);
    for (std::string word; in >> word && word[0] != '#';)
        words.push_back(word);
    return words;
}

// Reads a decimal or a fraction: "3/4" gives 0.75. The whole text has to be used up, so "2x" is
// refused, and so is a fraction whose lower part is not above zero. What std::stod throws on text
// without a number becomes an empty result.
std::optional<double> Number(const std::string& text)
{
    if (text.empty())
        return std::nullopt;
    const size_t slash = text.find('/');
    try
    {
        size_t used = 0;
        if (slash == std::string::npos)
        {
            const double value = std::stod(text, &used);
            return used == text.size() ? std::optional<double>(value) : std::nullopt;
        }
        const double over = std::stod(text.substr(0, slash), &used);
        if (used != slash)
            return std::nullopt;
        const std::string underText = text.substr(slash + 1);
        const double under = std::stod(underText, &used);
        return used == underText.size() && under > 0 ? std::optional<double>(over / under) : std::nullopt;
    }
    catch (const std::exception&)
    {
        return std::nullopt;
    }
}

// Callers that need a whole number cast the result, which cuts the fraction off: 2.9 becomes 2.
double NumberOr(int line, const std::string& text, const char* what)
{
    const std::optional<double> value = Number(text);
    if (!value)
        Fail(line, std::string("\"") + text + "\" is no number for " + what);
    return *value;
}

// A pitch class from a note letter and an optional sharp or flat; the characters it used.
std::optional<int> PitchClass(const std::string& text, size_t& used)
{
    // Semitones above C, indexed from "a", so A is 9 and C is 0.
    static const int kLetters[7] = {9, 11, 0, 2, 4, 5, 7}; // a b c d e f g
    if (text.empty())
        return std::nullopt;
    const char letter = char(std::tolower(text[0]));
    if (letter < 'a' || letter > 'g')
        return std::nullopt;
    int pc = kLetters[letter - 'a'];
    used = 1;
    if (text.size() > 1 && text[1] == '#')
        ++pc, ++used;
    else if (text.size() > 1 && text[1] == 'b')
        --pc, ++used;
    // Wraps the ends of the octave: C flat is -1 and becomes 11, B sharp is 12 and becomes 0.
    // NoteKey has to undo this wrap to find the right octave.
    return (pc + 12) % 12;
}

// A note's key ("f#4", or "f#" in the octave of the note before).
std::optional<int> NoteKey(const std::string& text, int& octave)
{
    size_t used = 0;
    const std::optional<int> pc = PitchClass(text, used);
    if (!pc)
        return std::nullopt;
    if (used < text.size())
    {
        if (used + 1 != text.size() || !std::isdigit(static_cast<unsigned char>(text[used])))
            return std::nullopt;
        // Written back to the caller, so the following notes without a digit stay in this octave.
        octave = text[used] - '0';
    }
    // A flat C or a sharp B belongs to the letter's octave.
    const int letterPc = PitchClass(text.substr(0, 1), used).value_or(0);
    // Undoes the wrap of PitchClass. For "cb4" the sum 60 + 11 would be a B too high, and -12
    // gives 59, just below c4; "b#4" gets +12 and becomes 72.
    const int offset = (letterPc == 0 && *pc == 11) ? -12 : (letterPc == 11 && *pc == 0) ? 12 : 0;
    // Octave 4 starts at key 60, so "c4" is 60 and "f#4" is 66.
    return 12 * (octave + 1) + *pc + offset;
}

// Splits a name into root, quality and an optional bass after a slash: "Am7/G" gives root 9, the
// tones 0, 3, 7, 10 and bass 7. The root must be a capital letter. A quality missing from the
// table, or anything left over after the bass, makes the name no chord.
std::optional<TChord> ReadChord(const std::string& text)
{
    static const std::map<std::string, std::vector<int>> kQualities = {
        {"", {0, 4, 7}},
        {"m", {0, 3, 7}},
        {"7", {0, 4, 7, 10}},
        {"maj7", {0, 4, 7, 11}},
        {"m7", {0, 3, 7, 10}},
        {"dim", {0, 3, 6}},
        {"dim7", {0, 3, 6, 9}},
        {"m7b5", {0, 3, 6, 10}},
        {"aug", {0, 4, 8}},
        {"sus2", {0, 2, 7}},
        {"sus4", {0, 5, 7}},
        {"6", {0, 4, 7, 9}},
        {"m6", {0, 3, 7, 9}},
        {"add9", {0, 4, 7, 14}},
        {"9", {0, 4, 7, 10, 14}},
        {"m9", {0, 3, 7, 10, 14}},
        {"7sus4", {0, 5, 7, 10}},
        {"maj9", {0, 4, 7, 11, 14}},
        {"5", {0, 7}},
        {"madd9", {0, 3, 7, 14}},
    };
    // Without a slash the position is npos, and substr then takes the whole text as the head.
    const size_t slash = text.find('/');
    const std::string head = text.substr(0, slash);
    size_t used = 0;
    const std::optional<int> root = PitchClass(head, used);
    if (!root || !std::isupper(static_cast<unsigned char>(head[0])))
        return std::nullopt;
    const auto quality = kQualities.find(head.substr(used));
    if (quality == kQualities.end())
        return std::nullopt;
    TChord chord{*root, *root, quality->second};
    if (slash != std::string::npos)
    {
        const std::optional<int> bass = PitchClass(text.substr(slash + 1), used);
        if (!bass || used != text.size() - slash - 1)
            return std::nullopt;
        chord.bass = *bass;
    }
    return chord;
}

// Reads a whole score into tracks, patterns, sections and the form, then plays the form.
class TScoreReader
{
public:
    TScore Read(const std::string& text);

private:
    void Statement(int line, const std::vector<std::string>& words);
    void Track(int line, const std::vector<std::string>& words);
    void Pattern(int line, const std::vector<std::string>& words, bool drums);
    void Section(int line, const std::vector<std::string>& words);
    void SectionLine(int line, const std::vector<std::string>& words);
    const TTrackDef& TrackNamed(int line, const std::string& name) const;

    // The chords of each bar of a section, in order.
    std::vector<std::vector<TChord>> Chords(int line, const TSection& section) const;
    const TChord* ChordAt(const std::vector<std::vector<TChord>>& bars, double beat) const;
    void PlaySection(const TSection& section, double offset, std::vector<TBeatNote>& out) const;
    void PlayNotes(const TTrackDef& track, const TLine& line, int bars, std::vector<TBeatNote>& out) const;
    void PlayPattern(const TTrackDef& track, const TLine& line, const std::vector<std::vector<TChord>>& chords,
                     int bars, std::vector<TBeatNote>& out) const;
    int Accent(double beatInSection) const;

    // Tempo, bar, group and swing hold for the whole score: notes are made after all lines are
    // read, so the last value written counts, even for sections above it.
    double mTempo = 120;
    double mBarBeats = 4;
    double mGroup = 1;
    double mSwing = 0;
    std::vector<TTrackDef> mTracks;
    std::map<std::string, TPattern> mPatterns;
    std::map<std::string, TSection> mSections;
    std::map<std::string, int> mSectionLines;
    // Points into mSections. Elements of a std::map stay in place when others are added, so the
    // pointer survives later insertions. It is null before the first section and after a form
    // line.
    TSection* mCurrent = nullptr;
    std::string mCurrentName;
    std::vector<std::string> mForm;
    int mFormLine = 0;
};

// Fail never returns, so no value is needed at the end. The reference points into a vector and
// would not survive another track being added; playing adds none.
const TTrackDef& TScoreReader::TrackNamed(int line, const std::string& name) const
{
    for (const TTrackDef& track : mTracks)
        if (track.track.name == name)
            return track;
    Fail(line, "no track \"" + name + "\"");
}

void TScoreReader::Track(int line, const std::vector<std::string>& words)
{
    if (words.size() < 3)
        Fail(line, "a track needs a name and a program");
    TTrackDef def;
    def.track.name = words[1];
    def.track.program = int(NumberOr(line, words[2], "the program"));
    for (size_t i = 3; i < words.size(); ++i)
    {
        const std::string& key = words[i];
        // The one option that stands alone; the others take the next word as their value, which
        // the ++i below steps over.
        if (key == "drums")
        {
            def.track.drums = true;
            continue;
        }
        if (i + 1 >= words.size())
            Fail(line, "\"" + key + "\" needs a value");
        const double value = NumberOr(line, words[++i], key.c_str());
        if (key == "vol")
            def.track.volume = std::clamp(int(value), 0, 127);
        else if (key == "pan")
            def.track.pan = std::clamp(int(value), -64, 63);
        else if (key == "reverb")
            def.track.reverb = std::clamp(int(value), 0, 127);
        else if (key == "octave")
            def.octave = int(value);
        else if (key == "vel")
            def.velocity = std::clamp(int(value), 1, 127);
        else if (key == "legato")
            def.legato = std::clamp(value, 0.05, 1.5);
        else
            Fail(line, "a track has no \"" + key + "\"");
    }
    if (def.track.drums)
        def.track.channel = kDrumChannel;
    else
    {
        // The number of melodic tracks so far is the next channel, with a step over the drum
        // channel: the ninth track gets 8, the tenth gets 10. The fifteenth gets 15, and one more
        // is a fault. Drum tracks all share channel 9 and do not count.
        int used = 0;
        for (const TTrackDef& track : mTracks)
            used += track.track.drums ? 0 : 1;
        def.track.channel = used < kDrumChannel ? used : used + 1;
        if (def.track.channel > 15)
            Fail(line, "more tracks than the synthesiser's channels");
    }
    for (const TTrackDef& track : mTracks)
        if (track.track.name == def.track.name)
            Fail(line, "a second track \"" + def.track.name + "\"");
    mTracks.push_back(def);
}

void TScoreReader::Pattern(int line, const std::vector<std::string>& words, bool drums)
{
    if (words.size() < 4)
        Fail(line, "a pattern needs a name, its steps a bar and its steps");
    TPattern pattern;
    pattern.drums = drums;
    pattern.steps = int(NumberOr(line, words[2], "the steps a bar"));
    if (pattern.steps < 1)
        Fail(line, "a pattern needs one step a bar at least");
    for (size_t i = 3; i < words.size(); ++i)
    {
        if (!drums)
        {
            // The words are joined, so spaces may group the steps freely: "1.5. 1.5." is the same
            // as "1.5.1.5.".
            pattern.tones += words[i];
            continue;
        }
        const size_t colon = words[i].find(':');
        if (colon == std::string::npos)
            Fail(line, "a drum's steps are written key:steps");
        pattern.drumSteps.emplace_back(int(NumberOr(line, words[i].substr(0, colon), "a drum key")),
                                       words[i].substr(colon + 1));
        if (pattern.drumSteps.back().second.empty())
            Fail(line, "a drum without steps");
    }
    // For a beat the tones are empty and the loop does nothing. Its characters are not checked
    // here; PlayPattern leaves unknown ones silent.
    for (char step : pattern.tones)
        if (!std::isdigit(static_cast<unsigned char>(step)) && !std::strchr("bcu.-", step))
            Fail(line, std::string("a pattern has no step '") + step + "'");
    if (!mPatterns.emplace(words[1], pattern).second)
        Fail(line, "a second pattern \"" + words[1] + "\"");
}

void TScoreReader::Section(int line, const std::vector<std::string>& words)
{
    if (words.size() < 2)
        Fail(line, "a section needs a name");
    if (mSections.count(words[1]))
        Fail(line, "a second section \"" + words[1] + "\"");
    TSection section;
    int transpose = 0;
    for (size_t i = 2; i + 1 < words.size(); i += 2)
    {
        if (words[i] == "like")
        {
            const auto model = mSections.find(words[i + 1]);
            if (model == mSections.end())
                Fail(line, "no section \"" + words[i + 1] + "\" before this one");
            // Copies everything, dynamics included, so "dynamics" has to stand after "like" to
            // count. The transposition is held apart until the loop ends, so its place does not
            // matter.
            section = model->second;
        }
        else if (words[i] == "transpose")
            transpose = int(NumberOr(line, words[i + 1], "transpose"));
        else if (words[i] == "dynamics")
            section.dynamics = NumberOr(line, words[i + 1], "dynamics");
        else
            Fail(line, "a section has no \"" + words[i] + "\"");
    }
    // The section word, its name and the pairs make an even count; an odd one means the last
    // option has no value.
    if (words.size() % 2 != 0)
        Fail(line, "\"" + words.back() + "\" needs a value");
    // Chords and written notes are moved separately. Pattern lines are left alone, because they
    // take their keys from the chords and would otherwise move twice. With "transpose 2" a C chord
    // becomes D and a written c4 becomes key 62.
    section.chordTranspose += transpose;
    for (auto& [name, copied] : section.lines)
        if (copied.kind == TLine::eNotes)
            copied.transpose += transpose;
    mCurrentName = words[1];
    mSectionLines[mCurrentName] = line;
    mCurrent = &(mSections[mCurrentName] = section);
}

void TScoreReader::SectionLine(int line, const std::vector<std::string>& words)
{
    if (!mCurrent)
        Fail(line, "\"" + words[0] + "\" outside a section");
    if (words[0] == "chords")
    {
        // Newly written chords are taken as they stand, so a transposition inherited through
        // "like" is dropped. Reading them here finds the number of bars and reports a bad chord
        // with its own line.
        mCurrent->chordTokens.assign(words.begin() + 1, words.end());
        mCurrent->chordTranspose = 0;
        mCurrent->bars = int(Chords(line, *mCurrent).size());
        return;
    }
    if (words[0] == "bars")
    {
        if (words.size() != 2)
            Fail(line, "\"bars\" takes one number");
        // Gives a length to a section without chords, or overrides the length the chords gave. In
        // bars beyond the last chord, chord patterns are silent.
        mCurrent->bars = int(NumberOr(line, words[1], "bars"));
        return;
    }
    // Called only for its check. Any line Statement does not recognise arrives here too, so a
    // misspelt keyword inside a section is reported as an unknown track.
    TrackNamed(line, words[0]);
    TLine spec;
    spec.sourceLine = line;
    if (words.size() >= 2 && words[1] == "off")
        spec.kind = TLine::eOff;
    else if (words.size() >= 3 && words[1] == "play")
    {
        spec.kind = TLine::ePlay;
        spec.pattern = words[2];
        if (!mPatterns.count(spec.pattern))
            Fail(line, "no pattern \"" + spec.pattern + "\"");
        if (words.size() == 5 && words[3] == "shift")
            spec.transpose = int(NumberOr(line, words[4], "shift"));
        else if (words.size() != 3)
            Fail(line, "a pattern line is \"<track> play <pattern> [shift <semitones>]\"");
    }
    else if (words.size() >= 3 && words[1] == "as")
    {
        const auto other = mCurrent->lines.find(words[2]);
        if (other == mCurrent->lines.end())
            Fail(line, "no line of \"" + words[2] + "\" in this section yet");
        // A copy taken now: later changes to the other line do not reach it. Notes that name no
        // octave start from the octave of the track that plays the copy.
        spec = other->second;
        if (words.size() == 5 && words[3] == "shift")
            spec.transpose += int(NumberOr(line, words[4], "shift"));
        else if (words.size() != 3)
            Fail(line, "a copied line is \"<track> as <track> [shift <semitones>]\"");
    }
    else
    {
        spec.kind = TLine::eNotes;
        spec.tokens.assign(words.begin() + 1, words.end());
    }
    mCurrent->lines[words[0]] = spec;
}

// Chooses by the first word and, for some settings, by the number of words; whatever is left is
// taken as a line of the current section.
void TScoreReader::Statement(int line, const std::vector<std::string>& words)
{
    const std::string& head = words[0];
    if (head == "tempo" && words.size() == 2)
        mTempo = NumberOr(line, words[1], "the tempo");
    else if (head == "bar" && (words.size() == 2 || (words.size() == 4 && words[2] == "group")))
    {
        mBarBeats = NumberOr(line, words[1], "the bar");
        // A bar without a group goes back to groups of one beat. "bar 3 group 1.5" describes a bar
        // with two pulses of one and a half beats.
        mGroup = words.size() == 4 ? NumberOr(line, words[3], "the group") : 1;
    }
    else if (head == "swing" && words.size() == 2)
        mSwing = NumberOr(line, words[1], "the swing");
    else if (head == "track")
        Track(line, words);
    else if (head == "pattern" || head == "beat")
        Pattern(line, words, head == "beat");
    else if (head == "section")
        Section(line, words);
    else if (head == "form")
    {
        mForm.assign(words.begin() + 1, words.end());
        mFormLine = line;
        // Closes the section, so a track line below the form is a fault instead of quietly
        // changing the last section.
        mCurrent = nullptr;
    }
    else
        SectionLine(line, words);
    // Checked after every statement so that the fault names the line that caused it. PlayPattern,
    // ChordAt and Read divide by these values or by parts of them.
    if (mTempo <= 0 || mBarBeats <= 0 || mGroup <= 0)
        Fail(line, "the tempo, the bar and the group are above zero");
}

std::vector<std::vector<TChord>> TScoreReader::Chords(int line, const TSection& section) const
{
    // Starts with one open bar, and each "|" opens the next, so there is no "|" before the first
    // chord. A "|" at the end leaves an empty bar, which is dropped below.
    std::vector<std::vector<TChord>> bars(1);
    for (const std::string& token : section.chordTokens)
    {
        if (token == "|")
        {
            if (bars.back().empty())
                Fail(line, "a bar without a chord");
            bars.emplace_back();
            continue;
        }
        if (token == "%")
        {
            if (bars.size() < 2)
                Fail(line, "\"%\" in the first bar");
            // Repeats the bar before, whose chords are already transposed, and replaces anything
            // written so far in this bar.
            bars.back() = bars[bars.size() - 2];
            continue;
        }
        std::optional<TChord> chord = ReadChord(token);
        if (!chord)
            Fail(line, "\"" + token + "\" is no chord");
        // The added 120 keeps the sum positive for downward moves of up to ten octaves, as % keeps
        // the sign in C++: D moved by -5 is (2 - 5 + 120) % 12 = 9, an A.
        chord->root = (chord->root + section.chordTranspose + 120) % 12;
        chord->bass = (chord->bass + section.chordTranspose + 120) % 12;
        bars.back().push_back(*chord);
    }
    if (bars.back().empty())
        bars.pop_back();
    return bars;
}

// The chords of a bar share its beats equally: with two chords in four beats, beat 6 falls in the
// second bar, two beats in, on its second chord. Past the last bar the result is null. The pointer
// leads into the caller's bars and lasts as long as they do.
const TChord* TScoreReader::ChordAt(const std::vector<std::vector<TChord>>& bars, double beat) const
{
    const size_t bar = size_t(std::floor(beat / mBarBeats + kEpsilon));
    if (bar >= bars.size())
        return nullptr;
    const std::vector<TChord>& chords = bars[bar];
    const double within = beat - double(bar) * mBarBeats;
    // The tolerance puts a beat that rounding left just short of a change on the new chord; the
    // minimum keeps the index inside the bar.
    const size_t index = std::min(chords.size() - 1, size_t(within / (mBarBeats / double(chords.size())) + kEpsilon));
    return &chords[index];
}

// Extra velocity by position: 10 on a bar's first beat, 5 at the start of a group, otherwise 0. In
// a bar of 3 with groups of 1.5, beat 0 gets 10, beat 1.5 gets 5 and beat 2 nothing. The tolerance
// is added before fmod, so a beat just short of the bar line counts as the next bar's first.
int TScoreReader::Accent(double beat) const
{
    const double inBar = std::fmod(beat + kEpsilon, mBarBeats);
    if (inBar < 2 * kEpsilon)
        return 10;
    const double inGroup = std::fmod(inBar, mGroup);
    return inGroup < 2 * kEpsilon ? 5 : 0;
}

// Works in two passes: the tokens are first sorted into bars, then played in order. Doing it this
// way lets "%" copy a bar as text and lets each bar's length be checked by itself.
void TScoreReader::PlayNotes(const TTrackDef& track, const TLine& line, int bars, std::vector<TBeatNote>& out) const
{
    // The bars as written, with every "%" bar replaced by the bar before it.
    std::vector<std::vector<std::string>> written(1);
    for (size_t i = 0; i < line.tokens.size(); ++i)
    {
        std::string token = line.tokens[i];
        if (token == "|")
        {
            written.emplace_back();
            continue;
        }
        // Only counts as a repeat when it opens a bar after the first; anywhere else it is kept as
        // a token and then refused as no note.
        if (token == "%" && written.size() > 1 && written.back().empty())
        {
            written.back() = written[written.size() - 2];
            continue;
        }
        // A group of notes played together is one token: "[c4", "e4", "g4]:2" become one.
        if (token[0] == '[')
            while (token.find(']') == std::string::npos && i + 1 < line.tokens.size())
                token += " " + line.tokens[++i];
        written.back().push_back(token);
    }
    if (written.back().empty())
        written.pop_back();
    // Fewer bars than the section has are allowed and leave the rest silent.
    if (int(written.size()) > bars)
        Fail(line.sourceLine, track.track.name + " has " + std::to_string(written.size()) + " bars in a section of " +
                                  std::to_string(bars));

    // Length, octave and velocity carry over from token to token and across bar lines: "c4:1/2 d
    // e" is three notes of half a beat, all in octave 4.
    double beat = 0, length = 1;
    int octave = track.octave, velocity = track.velocity;
    std::vector<size_t> sounding; // the notes a tie lengthens
    for (size_t bar = 0; bar < written.size(); ++bar)
    {
        for (const std::string& token : written[bar])
        {
            std::string body = token;
            const size_t colon = token.rfind(':');
            if (colon != std::string::npos)
            {
                const std::optional<double> beats = Number(token.substr(colon + 1));
                if (!beats || *beats <= 0)
                    Fail(line.sourceLine, "\"" + token + "\" has no length in beats");
                length = *beats;
                body = token.substr(0, colon);
            }
            // A word such as "v80" sets the velocity of the notes that follow and takes no time.
            // It leaves the sounding notes alone, so a tie may still come after it.
            if (body.size() > 1 && body[0] == 'v' && std::isdigit(static_cast<unsigned char>(body[1])))
            {
                velocity = std::clamp(int(NumberOr(line.sourceLine, body.substr(1), "a velocity")), 1, 127);
                continue;
            }
            if (body == "_")
            {
                if (sounding.empty())
                    Fail(line.sourceLine, "a tie without a note before it");
                // Lengthens each note of the last chord in place: "c4:1 _:2" sounds for three
                // beats. Ties may cross a bar line, since the list outlives the bar. Indices are
                // used because pointers into the vector could dangle as it grows.
                for (size_t index : sounding)
                    out[index].length += length;
                beat += length;
                continue;
            }
            // Done for rests too, so a tie straight after a rest is a fault.
            sounding.clear();
            if (body != "r")
            {
                std::vector<std::string> keys;
                if (body.front() == '[' && body.back() == ']')
                {
                    std::istringstream in(body.substr(1, body.size() - 2));
                    for (std::string key; in >> key;)
                        keys.push_back(key);
                }
                else
                    keys.push_back(body);
                for (const std::string& name : keys)
                {
                    // The octave passes through the group as well: "[c4 e g]" gives 60, 64 and 67.
                    const std::optional<int> key = NoteKey(name, octave);
                    if (!key)
                        Fail(line.sourceLine, "\"" + name + "\" is no note");
                    sounding.push_back(out.size());
                    out.push_back({beat, length, track.track.channel, *key + line.transpose, velocity + Accent(beat),
                                   false, track.legato});
                }
            }
            beat += length;
        }
        // Every written bar must end on its bar line, or the later bars would drift against the
        // other tracks. Checking bar by bar lets the message name the wrong one.
        const double expected = double(bar + 1) * mBarBeats;
        if (std::abs(beat - expected) > kEpsilon)
            Fail(line.sourceLine, track.track.name + "'s bar " + std::to_string(bar + 1) + " lasts " +
                                      std::to_string(beat - double(bar) * mBarBeats) + " beats, not " +
                                      std::to_string(mBarBeats));
    }
}

void TScoreReader::PlayPattern(const TTrackDef& track, const TLine& line,
                               const std::vector<std::vector<TChord>>& chords, int bars,
                               std::vector<TBeatNote>& out) const
{
    const TPattern& pattern = mPatterns.at(line.pattern);
    // The length of one step in beats: a bar of 4 with 8 steps gives 0.5.
    const double step = mBarBeats / pattern.steps;
    const int steps = bars * pattern.steps;
    if (pattern.drums)
    {
        for (const auto& [key, string] : pattern.drumSteps)
            for (int i = 0; i < steps; ++i)
            {
                // Wraps over the whole section, not over each bar, so 6 characters in a pattern of
                // 8 steps a bar shift against the bar lines.
                const char hit = string[size_t(i) % string.size()];
                // Strengths are added to the track's velocity: from 90, "X" gives 115, "x" 90 and
                // "o" 60, before the accent. The value -999 only marks a step without a hit.
                const int strength = hit == 'X' ? 25 : hit == 'x' ? 0 : hit == 'o' ? -30 : -999;
                if (strength > -999)
                    out.push_back({i * step, step, track.track.channel, key,
                                   track.velocity + strength + Accent(i * step), true, 1});
            }
        return;
    }
    // The root nearest the track's register (its octave's F), so chords move little.
    const int centre = 12 * (track.octave + 1) + 5;
    std::vector<size_t> sounding;
    for (int i = 0; i < steps; ++i)
    {
        const char c = pattern.tones[size_t(i) % pattern.tones.size()];
        const double beat = i * step;
        // Holds the notes of the step before. After a "." the list is empty, so the silence goes
        // on.
        if (c == '-')
        {
            for (size_t index : sounding)
                out[index].length += step;
            continue;
        }
        sounding.clear();
        const TChord* chord = ChordAt(chords, beat);
        if (c == '.' || !chord)
            continue;
        // Finds the one key with the chord's pitch class among the twelve starting at centre - 6.
        // For octave 4 these are 59 to 70: C lands on 60 and G on 67. The inner + 12 keeps the
        // remainder from going negative.
        const int root = centre - 6 + (chord->root - (centre - 6) % 12 + 12) % 12;
        // The bass goes into the octave below the root, so C/G with its root at 60 puts "b" at 48
        // + 7 = 55. "c" takes all tones and "u" starts from the second.
        std::vector<int> keys;
        const int count = int(chord->tones.size());
        if (std::isdigit(static_cast<unsigned char>(c)))
        {
            // Digits count chord tones from 1 and go on into the next octave: over a C triad at
            // 60, "5" is n = 4, the second tone (4 % 3 = 1) one octave up, so 60 + 4 + 12 = 76.
            const int n = c - '1';
            keys.push_back(root + chord->tones[size_t(n % count)] + 12 * (n / count));
        }
        else if (c == 'b')
            keys.push_back(root - 12 + (chord->bass - chord->root + 12) % 12);
        else
            for (int n = c == 'u' ? 1 : 0; n < count; ++n)
                keys.push_back(root + chord->tones[size_t(n)]);
        for (int key : keys)
        {
            sounding.push_back(out.size());
            out.push_back({beat, step, track.track.channel, key + line.transpose, track.velocity + Accent(beat), false,
                           track.legato});
        }
    }
}

void TScoreReader::PlaySection(const TSection& section, double offset, std::vector<TBeatNote>& out) const
{
    const std::vector<std::vector<TChord>> chords = Chords(0, section);
    for (const auto& [name, line] : section.lines)
    {
        const TTrackDef& track = TrackNamed(line.sourceLine, name);
        std::vector<TBeatNote> notes;
        if (line.kind == TLine::eNotes)
            PlayNotes(track, line, section.bars, notes);
        else if (line.kind == TLine::ePlay)
        {
            if (mPatterns.at(line.pattern).drums != track.track.drums)
                Fail(line.sourceLine, "drum patterns are for drum tracks, chord patterns for the others");
            PlayPattern(track, line, chords, section.bars, notes);
        }
        for (TBeatNote& note : notes)
        {
            if (note.drum && line.kind == TLine::eNotes)
                note.key -= line.transpose; // a drum's key names the drum, not a pitch
            // Added only now, because accents, chords and bar checks count from the section's own
            // start.
            note.beat += offset;
            // Dynamics scale the accents too. The result may leave the MIDI range here; Read
            // clamps it after its own small change.
            note.velocity = int(std::lround(note.velocity * section.dynamics));
            out.push_back(note);
        }
    }
}

TScore TScoreReader::Read(const std::string& text)
{
    std::istringstream in(text);
    int number = 0;
    for (std::string line; std::getline(in, line);)
    {
        // Blank lines and comments are counted too, so the numbers in messages match the text.
        ++number;
        const std::vector<std::string> words = Words(line);
        if (!words.empty())
            Statement(number, words);
    }
    if (mForm.empty())
        Fail(number, "no form");
    if (mTracks.empty())
        Fail(number, "no track");

    std::vector<TBeatNote> notes;
    double offset = 0;
    // A name may occur several times in the form; the section is then played afresh at each place.
    for (const std::string& name : mForm)
    {
        const auto section = mSections.find(name);
        if (section == mSections.end())
            Fail(mFormLine, "no section \"" + name + "\"");
        if (section->second.bars < 1)
            Fail(mSectionLines[name], "section \"" + name + "\" has no bars (no chords and no \"bars\")");
        PlaySection(section->second, offset, notes);
        offset += section->second.bars * mBarBeats;
    }

    TScore score;
    for (const TTrackDef& track : mTracks)
        score.tracks.push_back(track.track);
    const double secondsPerBeat = 60.0 / mTempo;
    // Taken from the bars rather than from the last note, so silence at the end keeps its place
    // when the music loops.
    score.seconds = offset * secondsPerBeat;
    // A player's small irregularities, the same on every run: velocities a little uneven and
    // notes a few milliseconds late (never early, so nothing moves before the loop's start).
    uint32_t seed = 2463534242u;
    // A xorshift generator giving values from 0 to 0.9999. It starts from a fixed seed and is
    // drawn from in note order, so an added note also changes the irregularities of the notes
    // after it.
    auto next = [&seed]() {
        seed ^= seed << 13;
        seed ^= seed >> 17;
        seed ^= seed << 5;
        return double(seed % 10000) / 10000.0;
    };
    for (const TBeatNote& note : notes)
    {
        double beat = note.beat, length = note.length;
        const double withinBeat = beat - std::floor(beat + kEpsilon);
        // Swing delays notes on the half beat and shortens them to end where they did; half-beat
        // notes on the beat grow to fill the gap. With a swing of 1/6, the pair 0.5 + 0.5 becomes
        // about 0.67 + 0.33. Other positions and lengths stay straight.
        if (mSwing > 0 && std::abs(withinBeat - 0.5) < kEpsilon)
            beat += mSwing, length -= mSwing;
        else if (mSwing > 0 && std::abs(withinBeat) < kEpsilon && std::abs(length - 0.5) < kEpsilon)
            length += mSwing;
        // Up to 5 milliseconds late. This draw comes before the one for the velocity, which moves
        // by up to 4 either way; swapping them would change every note.
        const double late = next() * 0.005;
        const int velocity = std::clamp(note.velocity + int(std::lround((next() - 0.5) * 8)), 1, 127);
        score.notes.push_back({beat * secondsPerBeat + late, length * note.legato * secondsPerBeat, note.channel,
                               std::clamp(note.key, 0, 127), velocity});
    }
    // Notes were gathered section by section and track by track, so they are not yet in order of
    // time. The stable sort keeps that order between notes with equal starts.
    std::stable_sort(score.notes.begin(), score.notes.end(),
                     [](const TScoreNote& a, const TScoreNote& b) { return a.start < b.start; });
    return score;
}

} // namespace

// The error text is written only on failure and otherwise left as it was. Each call uses a new
// reader, so nothing carries over from one score to the next.
std::optional<TScore> ReadScore(const std::string& text, std::string& error)
{
    try
    {
        return TScoreReader().Read(text);
    }
    catch (const TFault& fault)
    {
        error = fault.message;
        return std::nullopt;
    }
}

} // namespace makeassets
