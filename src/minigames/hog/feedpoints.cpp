/*
 * Registers the lookup that turns a feed argument into a hidden object, going from the feed window
 * through the screen to its level.
 */
#include "minigames/hog/feedpoints.h"

#include <string>

#include "minigames/hog/loop.h"
#include "minigames/hog/object.h"
#include "shell/feedpoints.h"

using namespace VT51;

namespace {

constexpr const char* kOwner = "hog";
constexpr const char* kScreen = "hogminigame";

const TVLHogObject* Hidden(const std::string& argument, std::string& error)
{
    TWindow* window = FindFeedWindow(kScreen);
    const TVLHogLoop* screen = window ? window->GetCast<TVLHogLoop>() : nullptr;
    const TVLHogLevel* level = screen ? screen->GetLevel() : nullptr;
    std::string picture;
    int n = 0;
    if (!level || !SplitFeedNumber(argument, picture, n))
        return nullptr;
    // The objects by layer, lowest first.
    for (const auto& [layer, object] : level->GetObjects())
        if (object->IsEnabled() && object->IsVisible() && object->GetPictureLabel() == picture.c_str() && --n == 0)
            return object;
    error = "not so many " + picture + " are hidden";
    return nullptr;
}

} // namespace

void RegisterHogFeedPoints()
{
    RegisterFeedObject<TVLHogObject>("hidden_", kOwner, Hidden, &TVLHogObject::GetPosition, &TVLHogObject::GetSprite);
}
