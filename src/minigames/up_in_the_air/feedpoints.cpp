#include "minigames/up_in_the_air/feedpoints.h"

#include <string>

#include "minigames/up_in_the_air/loop.h"
#include "minigames/up_in_the_air/object.h"
#include "shell/feedpoints.h"

using namespace VT51;

namespace {

constexpr const char* kOwner = "up_in_the_air";
constexpr const char* kScreen = "uaminigame";

const TVLUaObject* Thrown(const std::string& argument, std::string& error)
{
    TWindow* window = FindFeedWindow(kScreen);
    const TVLUaLoop* screen = window ? window->GetCast<TVLUaLoop>() : nullptr;
    const TVLUaLevel* level = screen ? screen->GetLevel() : nullptr;
    int n = 0;
    if (!level || !ReadFeedIndex(argument, n))
        return nullptr;
    if (size_t(n) >= level->GetObjects().size())
    {
        error = "the level throws " + std::to_string(level->GetObjects().size()) + " objects";
        return nullptr;
    }
    const TVLUaObject* object = level->GetObjects()[size_t(n)];
    if (object->GetState() == TVLUaObject::kUp || object->GetState() == TVLUaObject::kFalling)
        return object;
    error = "it is not in the air";
    return nullptr;
}

bool ThrownPoint(const std::string& argument, TPoint& point, std::string& error)
{
    const TVLUaObject* object = Thrown(argument, error);
    if (!object)
        return false;
    point = TPoint(int(object->GetPosition().x), int(object->GetPosition().y));
    return true;
}

bool ThrownPicture(const std::string& argument, TRect& picture, std::string& error)
{
    const TVLUaObject* object = Thrown(argument, error);
    bool drawn = false;
    if (object)
        AddFeedPicture(object->GetProductSprite(), picture, drawn);
    return drawn;
}

} // namespace

void RegisterUaFeedPoints()
{
    RegisterFeedPoint("thrown", ThrownPoint, kOwner);
    RegisterFeedPicture("thrown", ThrownPicture, kOwner);
}
