/*
 * Moves the news along one frame at a time for the current story level. Process steps on from
 * frame 0 and whenever the step timer is negative, then skips frames until one names the current
 * level or the frames run out.
 */
#include "pirateship/play/tutorial_news.h"

#include "ox/xml.h"
#include "progress/userdata.h"

using namespace VT51;

namespace {

// The frame's "level", 0 when it names none.
unsigned FrameLevel(const TiXmlElement* frame)
{
    int level = 0;
    if (frame)
        frame->QueryIntAttribute("level", &level);
    return level > 0 ? unsigned(level) : 0u;
}

} // namespace

bool TPSTutorial_News::HasNewsFor(const TiXmlElement* news, unsigned level)
{
    for (const TiXmlElement* frame = news ? news->FirstChildElement() : nullptr; frame;
         frame = frame->NextSiblingElement())
        if (FrameLevel(frame) == level)
            return true;
    return false;
}

void TPSTutorial_News::PassOverOtherLevels()
{
    const TUserData* progress = TUserData::GetInstance();
    const unsigned level = progress ? progress->GetCurrLevelNum() : 0u;
    // Without a progress record the level is 0, which matches frames that name no level. The count
    // check ends the loop when no frame matches.
    while (mFrame <= GetFramesCount() && FrameLevel(FrameElement()) != level)
        NextFrame();
}

void TPSTutorial_News::Process()
{
    TPSTutorial::Process();
    // Frame 0 starts the news; a shown frame waits for its Next button (SkipFrame).
    if (mFrame == 0 || mStepTime < 0.0f)
    {
        // A timer left negative would pass the same test again and skip the next hint.
        mStepTime = 0.0f;
        NextFrame();
        PassOverOtherLevels();
    }
}
