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
