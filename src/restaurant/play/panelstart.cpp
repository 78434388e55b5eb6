/*
 * Hands the flying start panel a fixed design and adds one step of its own: AfterHide passes the
 * current level number through a replaceable function pointer to the tutorial manager.
 */
#include "restaurant/play/panelstart.h"

#include "progress/userdata.h"
#include "restaurant/play/tutorialmanager.h"

namespace {

const TFlyingPanel::TDesign kStartDesign{"lr_panel",
                                         TLRPanelStart::kScriptFunction,
                                         "_%d_intro",
                                         nullptr,
                                         "start",
                                         TFlyingStartPanel::kClosingLines,
                                         TFlyingPanel::kIgnoreSecondHide,
                                         0.0f};

void StartLevelTutorial(int level)
{
    if (TLRTutorialManager* tutorial = TLRTutorialManager::m_this)
        tutorial->StartTutorial(level);
}

} // namespace

void (*TLRPanelStart::sStartTutorial)(int) = &StartLevelTutorial;

TLRPanelStart::TLRPanelStart() : TFlyingStartPanel(kStartDesign, "lr_start", "lr_start_dis", kShownWhileEntering) {}

void TLRPanelStart::AfterHide()
{
    // Without progress data the tutorial is asked for level 0; the call is made either way.
    const TUserData* progress = TUserData::GetInstance();
    sStartTutorial(progress ? int(progress->GetCurrLevelNum()) : 0);
}
