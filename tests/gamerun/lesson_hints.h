// The restaurant worlds' lesson hints as a feed follows them: the conditions "hint <step>" (the
// step is current and its hint box and text show) and "blended <product>" (the granny's first
// blender holds the juice and she is back at her table), and the point "@skip_step" (the hint's
// own button while it shows), registered while a THintWatch lives, with what each hint showed
// while the feed waited on one.
#pragma once

#include <map>
#include <memory>
#include <string>

#include "ox/rect.h"

namespace VT51::Testing {

// The current lesson step's feed name ("none" between lessons).
std::string CurrentStep();
// The hint panel shows with its box and text.
bool HintShows();

// What the hint panel showed for a step while a feed waited on a hint, and where the box stood.
struct TShown
{
    std::string text;
    TRect box;
    bool covers = false; // the box covered the point of what the step is about
};

// The three hints a world-4 guest lesson shows about its guest (levels 32 and 36), as the player
// reads them, and the kind of the guest they present, the level's first party.
struct TGuestHints
{
    unsigned level;
    int kind;
    const char* steps[3];
    const char* texts[3];
};

inline constexpr TGuestHints kGuestHints[] = {
    {32,
     3,
     {"customer_cellguy_1", "customer_cellguy_2", "customer_cellguy_3"},
     {"A guest with a phone is in the line! Seat him first.", "His loud calls upset the guests around him.",
      "Serve him and take his money quickly to keep the room calm."}},
    {36,
     4,
     {"customer_student_1", "customer_student_2", "customer_student_3"},
     {"A student is in the line! Seat the student at a free table.",
      "Students are hungry: a happy one orders a drink after the meal.",
      "Students never tip, but every extra order pays."}},
};

class THintWatch
{
public:
    // What each step's hint is about, by step name (feed names).
    explicit THintWatch(std::map<std::string, std::string> about = {});
    ~THintWatch();
    THintWatch(const THintWatch&) = delete;
    THintWatch& operator=(const THintWatch&) = delete;

    const std::map<std::string, TShown>& Shown() const { return *mShown; }

private:
    std::shared_ptr<std::map<std::string, TShown>> mShown = std::make_shared<std::map<std::string, TShown>>();
};

} // namespace VT51::Testing
