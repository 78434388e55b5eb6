// TPSTutorial_News: the level's news. A story level that brings what no lesson of it introduces
// (a new dish, station, guest or helper) shows its hints after its lesson, or alone: the frames of
// the "news" element whose "level" is the current level, each until the player presses its Next
// button. The level plays on meanwhile: nothing is locked and the clock runs. Frames of other
// levels are passed over.
#pragma once

#include "pirateship/play/tutorial.h"

namespace VT51 {
class TiXmlElement;
}

class TPSTutorial_News : public TPSTutorial
{
public:
    void Process() override;

    // Whether the news element has a frame for the story level.
    static bool HasNewsFor(const VT51::TiXmlElement* news, unsigned level);

private:
    // Passes over the following frames of other levels.
    void PassOverOtherLevels();
};
