/*
 * Lets feed lines point at the shop's upgrade buttons by tag and ask about its tutorial. Both
 * lookups start from the open window at every call and keep no pointer, so they give no button or
 * a false answer while the window is absent.
 */
#include "shop/feedpoints.h"

#include <string>

#include "pirateship/play/feedconditions.h"
#include "shell/feedconditions.h"
#include "shell/feedpoints.h"
#include "shop/buttonsgroup.h"
#include "shop/paneltutorial.h"
#include "shop/shopbutton.h"
#include "shop/shoploop.h"
#include "shop/upgrades.h"
#include "shop/upgradeslist.h"

using namespace VT51;

namespace {

constexpr const char* kOwner = "shop";
constexpr const char* kScreen = "shshoploop";
constexpr const char* kTutorialPanel = "vlpaneltutorialsh";

// The button of the tag while it shows in the list.
const TSHShopButton* Button(const std::string& tag, std::string& error)
{
    TWindow* window = FindFeedWindow(kScreen);
    const TSHShopLoop* shop = window ? window->GetCast<TSHShopLoop>() : nullptr;
    const TSHUpgradesList* list = shop ? shop->GetList() : nullptr;
    // Without an open shop there is no button, and the error text is left untouched.
    if (!list)
        return nullptr;
    for (int id = 0; id < TSHUpgrades::kCount; ++id)
    {
        // Tags are matched to ids here; the first id with the tag settles the answer, found or
        // not.
        if (TSHUpgrades::msXmlTag[id] != tag.c_str())
            continue;
        // Two steps are needed because one entry can hold several upgrades: the entry is found by
        // id, then the button within it, lead or variant.
        const TSHButtonsGroup* entry = list->FindEntry(id);
        const TSHShopButton* button = entry ? entry->GetButtonByUpgradeId(id) : nullptr;
        // A variant that is currently folded away counts as not shown, so the entry has to be hit
        // before its variants can be aimed at.
        if (button && button->GetRootSprite() && button->GetRootSprite()->IsVisible())
            return button;
        error = "the list does not show it";
        return nullptr;
    }
    error = "no upgrade has that tag";
    return nullptr;
}

bool LessonIs(const std::string& argument)
{
    TWindow* window = FindFeedWindow(kTutorialPanel);
    return window && PSTutorialIs(window->GetCast<TSHPanelTutorial>(), argument);
}

} // namespace

void RegisterShopFeedPoints()
{
    RegisterFeedObject<TSHShopButton>("upgrade_", kOwner, Button, &TSHShopButton::GetPosition,
                                      &TSHShopButton::GetRootSprite);
    RegisterFeedCondition("shoptutorial", LessonIs, kOwner);
}
