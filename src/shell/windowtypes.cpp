#include "shell/windowtypes.h"

#include "ox/slider.h"
#include "ox/windowmanager.h"
#include "shell/startloader.h"

namespace {

// In the game's order. The text entry ("TextEdit") is the menus' own.
const TWindowType kShellWindowTypes[] = {
    {TVLStartLoader::kTypeName, &TVLStartLoader::ClassId},
    {"Slider", &VT51::TSlider::ClassId},
};

} // namespace

void RegisterWindowTypes(VT51::TWindowManager& windows, std::span<const TWindowType> screens)
{
    for (const TWindowType& type : kShellWindowTypes) windows.AddWindowType(type.name, type.classId());
    for (const TWindowType& type : screens) windows.AddWindowType(type.name, type.classId());
}
