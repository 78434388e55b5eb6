#include "minigames/up_in_the_air/feedpoints.h"

#include <string>

#include "minigames/framework/tutorial.h"
#include "minigames/up_in_the_air/loop.h"
#include "minigames/up_in_the_air/object.h"
#include "shell/feedpoints.h"

using namespace VT51;

namespace {

constexpr const char* kOwner = "up_in_the_air";
constexpr const char* kScreen = "uaminigame";

const TVLUaLevel* Level()
{
    TWindow* window = FindFeedWindow(kScreen);
    const TVLUaLoop* screen = window ? window->GetCast<TVLUaLoop>() : nullptr;
    return screen ? screen->GetLevel() : nullptr;
}

bool InTheAir(const TVLUaObject& object)
{
    return object.GetState() == TVLUaObject::kUp || object.GetState() == TVLUaObject::kFalling;
}

const TVLUaObject* Thrown(const std::string& argument, std::string& error)
{
    const TVLUaLevel* level = Level();
    int n = 0;
    if (!level || !ReadFeedIndex(argument, n))
        return nullptr;
    if (size_t(n) >= level->GetObjects().size())
    {
        error = "the level throws " + std::to_string(level->GetObjects().size()) + " objects";
        return nullptr;
    }
    const TVLUaObject* object = level->GetObjects()[size_t(n)];
    if (InTheAir(*object))
        return object;
    error = "it is not in the air";
    return nullptr;
}

// What a player who follows the ticket taps, wherever the wave has put it: the first product in
// the air that the set still needs and that a tap reaches now (while a hint holds the scene for
// its own object, only that one).
const TVLUaObject* Wanted(const std::string& argument, std::string& error)
{
    const TVLUaLevel* level = Level();
    if (!level || !argument.empty())
        return nullptr;
    const TVLMgTutorial* tutorial = TVLMgTutorial::GetInstance();
    const bool onlyTarget = tutorial && tutorial->LockedObjects();
    for (const TVLUaObject* object : level->GetObjects())
        if (InTheAir(*object) && level->GetStillNeeded().count(object->GetType()) != 0 &&
            (!onlyTarget || object == level->GetTutorialTarget()))
            return object;
    error = "no product the ticket wants is in the air";
    return nullptr;
}

} // namespace

void RegisterUaFeedPoints()
{
    RegisterFeedObject<TVLUaObject>("thrown", kOwner, Thrown, &TVLUaObject::GetPosition,
                                    &TVLUaObject::GetProductSprite);
    RegisterFeedObject<TVLUaObject>("wanted_product", kOwner, Wanted, &TVLUaObject::GetPosition,
                                    &TVLUaObject::GetProductSprite);
}
