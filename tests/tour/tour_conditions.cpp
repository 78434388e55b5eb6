/*
 * Answers a feed's questions about the live screens and finds the point where a slider drag
 * starts. Each condition takes one word, looks the windows up afresh and keeps nothing between
 * calls, so it can be asked again while a feed waits. Two helpers do the lookups, one in the top
 * modal window, the other through the whole modal stack. A window that is absent or of another
 * type makes a condition false, except "gone", which turns true when its window is absent.
 */
#include "tour_conditions.h"

#include <cstdlib>

#include "levelui/flyingpanel.h"
#include "menus/mainmenu.h"
#include "ox/modalwindow.h"
#include "ox/window.h"
#include "ox/windowmanager.h"
#include "pirateship/play/gameloop.h"
#include "progress/userdata.h"
#include "restaurant/play/gameloop.h"
#include "ox/image.h"
#include "ox/slider.h"
#include "shell/feedconditions.h"
#include "shell/feedpoints.h"
#include "toolkit/resourcemanager.h"

namespace VT51::Testing {
namespace {

constexpr const char* kOwner = "tour";

TWindow* OnTop(const std::string& name)
{
    TWindowManager* windows = TWindowManager::GetInstance();
    TModalWindow* top = windows ? windows->GetTopModalWindow() : nullptr;
    return top && !name.empty() ? top->GetChildWindow(name.c_str(), -1) : nullptr;
}

// Searches from the top modal down, so the uppermost match wins; without a manager the index
// starts at -1 and the loop never runs.
TWindow* InAnyModal(const std::string& name)
{
    TWindowManager* windows = TWindowManager::GetInstance();
    for (int i = windows ? windows->GetModalCount() - 1 : -1; i >= 0; --i)
        if (TWindow* window = windows->GetModal(i)->GetChildWindow(name.c_str(), -1))
            return window;
    return nullptr;
}

bool MenuPlays(const std::string& scene)
{
    TWindow* window = OnTop("mainmenu");
    TMainMenu* menu = window ? window->GetCast<TMainMenu>() : nullptr;
    if (!menu || OnTop("startloader"))
        return false;
    if (scene == "start")
        return menu->GetStartScene() != nullptr;
    // The main scene alone is not enough: the start scene must be gone and the configuration
    // loaded. A word other than "start" or "main" is false.
    return scene == "main" && menu->GetMainScene() && !menu->GetStartScene() &&
           TResourceManager::GetInstance()->IsConfigLoaded();
}

bool PanelIn(const std::string& name)
{
    TWindow* window = OnTop(name);
    TFlyingPanel* panel = window ? window->GetCast<TFlyingPanel>() : nullptr;
    return panel && panel->GetState() == TFlyingPanel::kShown;
}

bool LevelBuilt(const std::string& number)
{
    const TUserData* progress = TUserData::GetInstance();
    // atoi reads a word that is no number as 0, which then matches only level 0.
    if (!progress || int(progress->GetCurrLevelNum()) != std::atoi(number.c_str()))
        return false;
    // The whole stack is searched, so a level still counts with a panel's modal window above it.
    if (TWindow* window = InAnyModal("lr_gameloop"))
        if (TLRGameLoop* loop = window->GetCast<TLRGameLoop>(); loop && loop->GetLevel())
            return true;
    if (TWindow* window = InAnyModal("ps_gameloop"))
        if (TPSGameLoop* loop = window->GetCast<TPSGameLoop>(); loop && loop->GetLevel())
            return true;
    return false;
}

// "thumb_<slider>": the centre of the slider's thumb, where a drag of it starts.
bool ThumbOf(const std::string& slider, TPoint& point, std::string& error)
{
    TWindow* window = OnTop(slider);
    TSlider* rail = window ? window->GetCast<TSlider>() : nullptr;
    if (!rail || !rail->GetThumb())
    {
        error = "no slider \"" + slider + "\" on the top screen";
        return false;
    }
    TRect rect;
    rail->GetThumb()->GetWindowRect(&rect);
    // Edges of 100 and 140 give 120.
    point = TPoint((rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2);
    return true;
}

} // namespace

void RegisterTourFeedConditions()
{
    RegisterFeedPoint("thumb_", ThumbOf, kOwner);
    RegisterFeedCondition("menu", MenuPlays, kOwner);
    RegisterFeedCondition("panel", PanelIn, kOwner);
    RegisterFeedCondition("level", LevelBuilt, kOwner);
    RegisterFeedCondition(
        "screen", [](const std::string& name) { return OnTop(name) != nullptr; }, kOwner);
    RegisterFeedCondition(
        "gone", [](const std::string& name) { return InAnyModal(name) == nullptr; }, kOwner);
}

std::filesystem::path TourFeed(const std::string& name)
{
    return std::filesystem::path(OX_TEST_SOURCE_DIR) / "tests" / "tour" / "feeds" / name;
}

} // namespace VT51::Testing
