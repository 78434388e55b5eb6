// The music's scores as text: a piece is written as its tracks (General MIDI instruments), its
// accompaniment patterns, its sections (a chord line and the tracks' lines) and its form (the
// order of the sections). Reading a score gives the notes that a synthesiser plays. A word that
// starts with "#" begins a comment to the end of its line.
//
//   tempo 120                     beats a minute
//   bar 4 [group 2]               beats a bar; accents fall on every group'th beat (6/8 counted in
//                                 eighths is "bar 6 group 3")
//   swing 0.16                    off-beat eighths played that many beats late (0: straight)
//   track lead 73 vol 100 pan -20 reverb 60 [octave 4] [vel 90] [legato 0.9] [drums]
//                                 program, controller values; octave: where its patterns play
//                                 and its lines start; legato: the part of a note's length it
//                                 sounds; drums: on the drum channel
//   pattern oom 4 1.3.            chord-tone steps, that many a bar: 1-9 the chord's tones from
//                                 its root up (past the last one an octave higher), b the bass
//                                 note an octave below, c the whole chord, u the chord without
//                                 its root, - holds the step before, . rests; a longer string
//                                 runs over several bars
//   beat rock 8 36:x...x... 42:xxxxxxxx    drum steps per General MIDI drum key: X loud, x, o soft
//   section A [like B] [transpose 5] [dynamics 0.8]
//     bars 8                      (without a chord line)
//     chords Dm | C | Bb C | A7   one or more chords a bar, split evenly
//     lead d5:1 e f g:1/2 a | ... notes: name, #/b, octave (kept from the note before when left
//                                 out), :beats (kept until changed); r rests; _ ties over the
//                                 next beats; [c4 e4 g4]:2 plays together; v80 sets the
//                                 velocity; % repeats the bar before; | checks a bar's length
//     bass play oom [shift -12]   the pattern over the section's chords
//     flute as lead [shift 12]    another track's line of this section
//     drums off                   silent in this section (a "like" section copies every line
//                                 of its model, transposed; its own lines replace copied ones)
//   form A B A2 C
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace makeassets {

struct TScoreTrack
{
    std::string name;
    int channel = 0;
    int program = 0;
    int volume = 100;
    int pan = 0; // -64 (left) to 63 (right)
    int reverb = 40;
    bool drums = false;
};

struct TScoreNote
{
    double start = 0; // seconds from the piece's start
    double length = 0;
    int channel = 0;
    int key = 60;
    int velocity = 90;
};

struct TScore
{
    std::vector<TScoreTrack> tracks;
    std::vector<TScoreNote> notes; // in order of start
    double seconds = 0;            // the form's length: where a loop starts again
};

// Reads a score; on a fault, nothing and the fault's line and reason in the message.
std::optional<TScore> ReadScore(const std::string& text, std::string& error);

} // namespace makeassets
