/*
 * Hands the base hint panel its child names and moves the arrow's centre to its tip.
 */
#include "minigames/framework/tutorialpanel.h"

#include "levelui/tutorialarrow.h"
#include "ox/drawspec.h"

using namespace VT51;

namespace {

constexpr levelui::THintPanel::TChildNames kChildNames{"tut_hint", "tut_tutorial_text", "tut_button_skip_step"};

} // namespace

TVLMgTutorialPanel::TVLMgTutorialPanel() : THintPanel(kChildNames) {}

void TVLMgTutorialPanel::Init(TWindowStyle& style)
{
    THintPanel::Init(style);
    // Asked for only after the base Init; a panel without an arrow is left as it is.
    if (const TAnimatedSpritePtr& arrow = GetArrow())
    {
        arrow->mDrawSpec.mCenter = levelui::kTutorialArrowTip;
        arrow->mDrawSpec.mFlags |= TDrawSpec::kCenterGiven;
    }
}
