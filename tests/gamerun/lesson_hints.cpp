#include "lesson_hints.h"

#include "restaurant/kitchen/juicegranny.h"
#include "restaurant/play/gameloop.h"
#include "restaurant/play/level.h"
#include "restaurant/play/tutorialmanager.h"
#include "shell/feedconditions.h"
#include "shell/feedpoints.h"
#include "level_run.h"
#include "screen_queries.h"

namespace VT51::Testing {
namespace {

constexpr const char* kHintOwner = "lesson_hints";

bool BoxCovers(const TRect& rect, const TPoint& point)
{
    return point.x >= rect.left && point.x < rect.right && point.y >= rect.top && point.y < rect.bottom;
}

} // namespace

std::string CurrentStep()
{
    const TLRTutorialManager* tutorial = TLRTutorialManager::m_this;
    const eTutorial step = tutorial ? tutorial->GetCurrentStep() : kTutorialNone;
    return step == kTutorialNone ? "none" : TTags<eTutorial>::getTag(step).get_utf8();
}

bool HintShows()
{
    return Shows("lr_paneltutorial") && Shows("lr_hint") && Shows("lr_tutorial_text");
}

THintWatch::THintWatch(std::map<std::string, std::string> about)
{
    auto shown = mShown;
    RegisterFeedCondition(
        "hint",
        [shown, about](const std::string& step) {
            if (!HintShows())
                return false;
            // Whatever hint shows is noted, also one the feed does not wait for: a step that a
            // slow player's kitchen has already done passes at once, a quick player reads it.
            const std::string current = CurrentStep();
            TShown seen;
            seen.text = TextOf("lr_tutorial_text");
            Find("lr_hint")->GetWindowRect(&seen.box);
            TPoint at;
            std::string error;
            const auto thing = about.find(current);
            if (thing != about.end() && ResolveFeedPoint(thing->second, at, error))
                seen.covers = BoxCovers(seen.box, at);
            (*shown)[current] = seen;
            return current == step;
        },
        kHintOwner);
    // "blended <product>": the granny's first blender holds the juice and she is back at her table.
    RegisterFeedCondition(
        "blended",
        [](const std::string& product) {
            const TLRLevel* level = GameWindow() ? GameWindow()->GetLevel() : nullptr;
            if (!level)
                return false;
            for (const TLRObject* object : level->GetObjects())
                if (const auto* granny = dynamic_cast<const TLRJuiceGranny*>(object))
                    return granny->GetWorkState() == 0 && granny->GetBlender(0) &&
                           granny->GetBlender(0)->GetProductType() == TTags<eProduct>::parse(product.c_str());
            return false;
        },
        kHintOwner);
    // The hint's skip-step button, while it shows (its touch area and its picture are the window).
    RegisterFeedPoint(
        "skip_step",
        [](const std::string&, TPoint& point, std::string& error) {
            if (!Shows("lr_button_skip_step"))
            {
                error = "no skip-step button shows";
                return false;
            }
            point = CentreOf("lr_button_skip_step");
            return true;
        },
        kHintOwner);
    RegisterFeedPicture(
        "skip_step",
        [](const std::string&, TRect& picture, std::string& error) {
            if (!Shows("lr_button_skip_step"))
            {
                error = "no skip-step button shows";
                return false;
            }
            Find("lr_button_skip_step")->GetWindowRect(&picture);
            return true;
        },
        kHintOwner);
}

THintWatch::~THintWatch()
{
    RegisterFeedCondition(
        "hint", [](const std::string&) { return false; }, kHintOwner);
}

} // namespace VT51::Testing
