/*
 * Lets feed lines address the plates of the running board by number, through a resolver registered
 * with the plate's position and sprite getters.
 */
#include "minigames/flip_the_plate/feedpoints.h"

#include <string>

#include "minigames/flip_the_plate/loop.h"
#include "minigames/flip_the_plate/plate.h"
#include "shell/feedpoints.h"

using namespace VT51;

namespace {

constexpr const char* kOwner = "flip_the_plate";
constexpr const char* kScreen = "fpminigame";

// Answers null when the screen, its level or a readable number is absent.
const TVLFpObject* Plate(const std::string& argument, std::string& error)
{
    TWindow* window = FindFeedWindow(kScreen);
    const TVLFpLoop* screen = window ? window->GetCast<TVLFpLoop>() : nullptr;
    const TVLFpLevel* level = screen ? screen->GetLevel() : nullptr;
    int n = 0;
    if (!level || !ReadFeedIndex(argument, n))
        return nullptr;
    // With 16 plates, 0 to 15 pass; a negative number would turn huge in the cast and fail too.
    if (size_t(n) >= level->GetPlates().size())
    {
        error = "the board has " + std::to_string(level->GetPlates().size()) + " plates";
        return nullptr;
    }
    return level->GetPlates()[size_t(n)];
}

} // namespace

void RegisterFpFeedPoints()
{
    RegisterFeedObject<TVLFpObject>("plate", kOwner, Plate, &TVLFpObject::GetPosition, &TVLFpObject::GetPlateSprite);
}
