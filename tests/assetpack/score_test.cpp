// The music's text scores: a score plays its written notes, its patterns over the chords and its
// form (a "like" section transposed) at the tempo; a faulty score is refused with its line and
// what is wrong, never played half.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "score.h"

namespace VT51::Testing {
namespace {

using makeassets::ReadScore;
using makeassets::TScore;

// Two bars of C then G7 in section A, the same a tone higher in B: 4 bars at 2 beats a second.
const char* const kSmallScore = R"(# a comment line
tempo 120
bar 4
track lead 0 octave 5 legato 0.5
track bass 32 octave 2 legato 1
pattern roots 2 13   # root, then fifth
section A
  chords C | G7
  lead c5:2 e | f#:1 r:3
  bass play roots
section B like A transpose 2
form A B
)";

struct TExpectedNote
{
    int channel;
    double start; // seconds; a note may sound up to 5 ms late, as a player's does
    int key;
};

TEST(ScoreTest, PlaysNotesPatternsAndTheFormInTime)
{
    std::string error;
    const std::optional<TScore> score = ReadScore(kSmallScore, error);
    ASSERT_TRUE(score) << error;
    EXPECT_DOUBLE_EQ(8.0, score->seconds);
    ASSERT_EQ(2u, score->tracks.size());
    EXPECT_EQ(32, score->tracks[1].program);

    const std::vector<TExpectedNote> expected = {
        {0, 0.0, 72}, {0, 1.0, 76}, {0, 2.0, 78},               // A's written notes
        {1, 0.0, 36}, {1, 1.0, 43}, {1, 2.0, 43}, {1, 3.0, 50}, // C's root and fifth, G7's
        {0, 4.0, 74}, {0, 5.0, 78}, {0, 6.0, 80},               // B: A's notes a tone higher
        {1, 4.0, 38}, {1, 5.0, 45}, {1, 6.0, 45}, {1, 7.0, 52}, // over D and A7
    };
    ASSERT_EQ(expected.size(), score->notes.size());
    for (const TExpectedNote& note : expected)
    {
        bool found = false;
        for (const auto& played : score->notes)
            found = found || (played.channel == note.channel && played.key == note.key && played.start >= note.start &&
                              played.start < note.start + 0.005);
        EXPECT_TRUE(found) << "no key " << note.key << " at " << note.start << " s on channel " << note.channel;
    }
    // The lead's first note sounds for half its two beats (a second): its legato is one half.
    for (const auto& played : score->notes)
        if (played.channel == 0 && played.key == 72)
            EXPECT_NEAR(0.5, played.length, 1e-9);
}

TEST(ScoreTest, NamesTheLineOfEachFault)
{
    const std::string head = "tempo 120\nbar 4\ntrack lead 0\n"; // lines 1 to 3
    const struct
    {
        std::string body;
        std::string message;
    } cases[] = {
        {"section A\nchords C\nlead c5:2 d:1 e:2\nform A\n", "line 6: lead's bar 1 lasts 5"},
        {"section A\nchords Cmaj13\nform A\n", "line 5: \"Cmaj13\" is no chord"},
        {"section A\nchords C\nlead h5:4\nform A\n", "line 6: \"h5\" is no note"},
        {"section A\nchords C\nflute c5:4\nform A\n", "line 6: no track \"flute\""},
        {"pattern p 4 1x2.\n", "line 4: a pattern has no step 'x'"},
        {"section A\nchords C\nform A B\n", "line 6: no section \"B\""},
        {"section A\nchords C\n", "no form"},
        {"section A\nchords % | C\nform A\n", "line 5: \"%\" in the first bar"},
        {"section A like Z\nform A\n", "line 4: no section \"Z\" before this one"},
    };
    for (const auto& fault : cases)
    {
        std::string error;
        EXPECT_FALSE(ReadScore(head + fault.body, error)) << fault.body;
        EXPECT_NE(std::string::npos, error.find(fault.message)) << error;
    }
}

} // namespace
} // namespace VT51::Testing
