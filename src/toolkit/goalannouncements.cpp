/*
 * Compares a score with two thresholds and, for one newly reached, sets its flag and launches a
 * flying text with a sound. The flags belong to the caller, who passes the same ones in on each
 * call.
 */
#include "toolkit/goalannouncements.h"

#include "ox/vectors.h"
#include "toolkit/audiomanager.h"
#include "toolkit/flytext.h"
#include "toolkit/localstring.h"

using namespace VT51;

namespace level_goals {

namespace {

constexpr int kMessageLayer = 1000;
const TVec2 kMessageBox(300.0f, 200.0f);
constexpr const char* kMessageCurves = "config/curves/fx_message.xml";

void ShowMessage(const char* label, const char* sound, const TVec2& from)
{
    // The fly-text pool owns the text, which queues itself to go when its curve ends.
    new TVLFlyText(kMessageLayer, LocalString(label), from, kMessageCurves, kMessageBox);
    if (TAudioManager* audio = TAudioManager::GetInstance())
        audio->PlaySoundW(sound);
}

} // namespace

void Announce(unsigned score, unsigned goal, unsigned expert, bool& goalReached, bool& expertReached,
              const TVec2& from)
{
    // Must run before the goal test: with goal 100 and expert 150, a jump from 90 to 160 sets both
    // flags here, and the test below then fails.
    if (!expertReached && score >= expert)
    {
        expertReached = true;
        goalReached = true;
        ShowMessage(kExpertLabel, kExpertSound, from);
    }
    if (!goalReached && score >= goal)
    {
        goalReached = true;
        ShowMessage(kGoalLabel, kGoalSound, from);
    }
}

} // namespace level_goals
