/*
 * Offers the lowest good falling product of the stacker level as the feed object "falling_good".
 * RegisterStackerFeedPoints hands over the lookup with getters for position and sprite; the lookup
 * goes from window to screen to level and picks the product there.
 */
#include "minigames/stacker/feedpoints.h"

#include <string>

#include "minigames/stacker/loop.h"
#include "minigames/stacker/product.h"
#include "shell/feedpoints.h"

using namespace VT51;

namespace {

constexpr const char* kOwner = "stacker";
constexpr const char* kScreen = "stackerminigame";

const TVLStackerProduct* LowestGoodFalling(std::string& error)
{
    // A missing window, screen or level gives null with the error untouched; only a running level
    // without a fitting product sets the text.
    TWindow* window = FindFeedWindow(kScreen);
    const TVLStackerLoop* screen = window ? window->GetCast<TVLStackerLoop>() : nullptr;
    const TVLStackerLevel* level = screen ? screen->GetLevel() : nullptr;
    if (!level)
        return nullptr;
    const TVLStackerProduct* lowest = LowestGoodFallingInSight(*level);
    if (!lowest)
        error = "no good product is coming down";
    return lowest;
}

// "falling_good": the only kind of falling product a feed names.
const TVLStackerProduct* Falling(const std::string& argument, std::string& error)
{
    return argument == "good" ? LowestGoodFalling(error) : nullptr;
}

} // namespace

const TVLStackerProduct* LowestGoodFallingInSight(const TVLStackerLevel& level)
{
    const float trayBottom = level.GetCatchPoly().GetBoundingBox().bottom;
    const TVLStackerProduct* lowest = nullptr;
    for (const TVLStackerProduct* product : level.GetFallingProducts())
    {
        // A product still above the screen is nothing a player could tap.
        const float y = product->GetPosition().y;
        const float top = y + product->GetLocalOutline().GetBoundingBox().top;
        // y grows downwards. A product counts until its top edge passes the tray's bottom: with
        // the bottom at 500 and an outline top of -30, y 520 still counts and y 540 does not. On
        // equal heights the first one stays.
        if (!product->IsBad() && y >= 0.0f && top <= trayBottom && (!lowest || y > lowest->GetPosition().y))
            lowest = product;
    }
    return lowest;
}

void RegisterStackerFeedPoints()
{
    RegisterFeedObject<TVLStackerProduct>("falling_", kOwner, Falling, &TVLStackerProduct::GetPosition,
                                          &TVLStackerProduct::GetProductSprite);
}
