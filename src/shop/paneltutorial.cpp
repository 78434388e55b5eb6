/*
 * Fits the shared tutorial panel to the shop with its layout names and a one-entry lesson table,
 * then prepares, links and starts the lesson.
 */
#include "shop/paneltutorial.h"

#include "pirateship/play/tutorial_shop.h"
#include "shop/upgradeslist.h"

using namespace VT51;

namespace {

constexpr TPSPanelTutorial::TLayoutNames kShopNames = {"hintsh", "tutorialtext", "skip_frame", "SkipSHTutorial",
                                                       "SkipSHFrame"};
constexpr TPSTutorialCollection::TTutorialClass kShopClasses[] = {
    {"shop", &TPSTutorialCollection::Make<TPSTutorial_Shop>},
};

} // namespace

TSHPanelTutorial::TSHPanelTutorial() : TPSPanelTutorial(kShopNames)
{
    SetTutorialClasses(kShopClasses);
}

void TSHPanelTutorial::SetupShopTutorial(const str& name, TSHUpgradesList* list)
{
    TPSTutorial* tutorial = Prepare(name, nullptr);
    // The list is set before Start so that the lesson begins with it; a null tutorial fails the
    // cast.
    if (auto* lesson = dynamic_cast<TPSTutorial_Shop*>(tutorial))
        lesson->SetUpgradesList(list);
    Start(tutorial);
}
