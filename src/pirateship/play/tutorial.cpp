/*
 * Keeps a tutorial's place in its numbered frames and reads each frame's hint from the XML element
 * on demand. FrameChanged is the per-frame entry: it runs the derived Process, which may move
 * mFrame, and then compares mFrame with mShownFrame until DataRetrieved makes them equal. Tap
 * counts pass through the shared data container under "wrong_clicks", which is zeroed at each
 * frame move.
 */
#include "pirateship/play/tutorial.h"

#include "ox/oxos.h"
#include "ox/xml.h"
#include "pirateship/play/level.h"
#include "progress/datacontainer.h"
#include "progress/metrics.h"
#include "shell/utils.h"
#include "toolkit/localstring.h"
#include "toolkit/xmlattributes.h"

using namespace VT51;
using namespace xmlattr;

namespace {

void SetContainerInt(const char* key, int value)
{
    if (TDataContainer* values = TDataContainer::GetInstance())
        values->SetInt(key, value);
}

// A name's index is cast straight to the enum, so kNames must keep the enum's order. The match is
// exact: "up" gives kArrowNone.
levelui::eArrowDirection ParseDirection(const str& text)
{
    static const char* const kNames[] = {"LEFT", "RIGHT", "UP", "DOWN"};
    for (int direction = levelui::kArrowLeft; direction <= levelui::kArrowDown; ++direction)
        if (text == kNames[direction])
            return levelui::eArrowDirection(direction);
    return levelui::kArrowNone;
}

} // namespace

void TPSTutorial::Init(const TiXmlElement* element)
{
    mElement = element;
    mFramesCount = AttributeInt(element, "framescount");
    Rewind();
}

void TPSTutorial::Rewind()
{
    // With both equal, FrameChanged answers false until a step moves on, which keeps frame 0
    // silent.
    mFrame = mShownFrame = 0;
    mRecorded.reset();
}

void TPSTutorial::OnStart()
{
    SetContainerInt("count_wrong_clicks", 1);
}

void TPSTutorial::OnEnd()
{
    SetContainerInt("count_wrong_clicks", 0);
    if (mLevel)
        mLevel->LetBinTakeUnwanted(false);
}

void TPSTutorial::Process()
{
    if (TUtils* utils = TUtils::GetInstance())
        mFrameTime += utils->GetTimer(TUtils::kGameClock).GetTickTime();
}

// Clears the taps and the frame time, so a step must call WriteRecord before this or its record
// would hold zeros.
void TPSTutorial::NextFrame()
{
    ++mFrame;
    SetContainerInt("wrong_clicks", 0);
    mFrameTime = 0.0f;
}

void TPSTutorial::PrevFrame()
{
    --mFrame;
    SetContainerInt("wrong_clicks", 0);
    mFrameTime = 0.0f;
}

// Process goes first because it may advance the frame: with 3 frames, the step to frame 4
// withdraws the bin's permission in the same call.
bool TPSTutorial::FrameChanged()
{
    Process();
    // Whatever the step: one that locks the bin while it waits for her hands to be empty (or for
    // an item) must not leave her stuck with what no order wants; the bin still takes that.
    if (mLevel)
        mLevel->LetBinTakeUnwanted(!IsOver());
    return mFrame != mShownFrame;
}

void TPSTutorial::SkipFrame()
{
    // -1 ends a timed frame under either eTimeUp rule; 0 would not pass kBelowZero by itself.
    mStepTime = -1.0f;
    Process();
}

const TiXmlElement* TPSTutorial::FrameElement() const
{
    return ChildElement(mElement, str::getFormatted("frame%d", mFrame).get_utf8());
}

str TPSTutorial::GetFrameText() const
{
    const str label = AttributeText(FrameElement(), "text");
    return label.empty() ? label : LocalString(label);
}

bool TPSTutorial::AllowSkipFrame() const
{
    return AttributeInt(FrameElement(), "skip") == 1;
}

int TPSTutorial::GetX() const
{
    return AttributeInt(FrameElement(), "panel_x");
}

int TPSTutorial::GetY() const
{
    return AttributeInt(FrameElement(), "panel_y");
}

TPSTutorial::TArrows TPSTutorial::GetArrows() const
{
    TArrows arrows;
    const TiXmlElement* frame = FrameElement();
    static const char* const kNames[] = {"arrow1", "arrow2"};
    for (size_t index = 0; index < arrows.size(); ++index)
    {
        // Arrows keep their slot: a frame with only "arrow2" fills index 1 and leaves index 0 not
        // present.
        const TiXmlElement* element = ChildElement(frame, kNames[index]);
        if (!element)
            continue;
        TArrow& arrow = arrows[index];
        arrow.present = true;
        arrow.end = TVec2(AttributeFloat(element, "end_x"), AttributeFloat(element, "end_y"));
        const str direction = AttributeText(element, "direction");
        arrow.direction = ParseDirection(direction);
        if (arrow.direction == levelui::kArrowNone)
            oxWriteDbg(str::getFormatted("TPSTutorial: frame %d's %s has the direction \"%s\": it is not drawn", mFrame,
                                         kNames[index], direction));
    }
    return arrows;
}

// With 0.5 seconds left and a tick of 0.5 the timer reaches 0: kAtZero ends now, kBelowZero one
// tick later.
bool TPSTutorial::CountDown(eTimeUp end, int clock)
{
    if (TUtils* utils = TUtils::GetInstance())
        mStepTime -= utils->GetTimer(clock).GetTickTime();
    return end == eTimeUp::kAtZero ? mStepTime <= 0.0f : mStepTime < 0.0f;
}

void TPSTutorial::WriteRecord(int step, int wrongClicksOffset)
{
    // Frames 0 to 63 are remembered; one outside that range skips the check and writes at every
    // call.
    if (mFrame >= 0 && size_t(mFrame) < kRecordedFrames)
    {
        if (mRecorded.test(size_t(mFrame)))
            return;
        mRecorded.set(size_t(mFrame));
    }
    const TDataContainer* values = TDataContainer::GetInstance();
    const int wrongClicks = values ? values->GetInt("wrong_clicks", 0) : 0;
    // Seconds become whole milliseconds: 2.5 is sent as 2500. With 3 taps and an offset of 1, 2
    // are reported.
    TMetrics::TutorialTextExit(step, 0, int(mFrameTime * 1000.0f), wrongClicks - wrongClicksOffset);
}

void TPSTutorial::BringGuests(int count)
{
    if (!mLevel)
        return;
    // The line is unlocked just for the forced guests and always ends locked, even if it was open
    // before.
    mLevel->SetLockCustomerQueue(false);
    mLevel->ForceNextCustomer(count);
    mLevel->SetLockCustomerQueue(true);
}

void TPSTutorial::ProtectGuests(bool protect)
{
    if (mLevel)
        mLevel->SetCustomersDenyDecreaseMood(protect);
}
