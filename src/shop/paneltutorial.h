// TSHPanelTutorial ("SHPanelTutorial"): the shop tutorial's hint panel over the shop screen. It
// is the pirate ship's tutorial panel under the shop layout's names (the hint box "hintsh", its
// text "tutorialtext", the skip-frame button "skip_frame"; the layout's buttons call
// "SkipSHTutorial()" and "SkipSHFrame()"), running the one shop lesson, which steers the
// screen's upgrade list. Whether the lesson ends, is skipped or runs past its last frame, shown
// or not, the list's entries are switched back on.
//
//   panel->SetupShopTutorial("shop", list);   // the shop screen, on the story's first shop
#pragma once

#include "pirateship/play/paneltutorial.h"

class TSHUpgradesList;

class TSHPanelTutorial : public TPSPanelTutorial
{
    OX_DYNAMIC_CLASS(TSHPanelTutorial, TPSPanelTutorial)

    static constexpr const char* kTypeName = "SHPanelTutorial";

    TSHPanelTutorial();

    // Starts the named lesson on the list; only "shop" has one (another name starts nothing,
    // with a debug line). Starting again begins from frame 0.
    void SetupShopTutorial(const VT51::str& name, TSHUpgradesList* list);
};
