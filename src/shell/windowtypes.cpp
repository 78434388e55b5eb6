#include "shell/windowtypes.h"

#include "ox/slider.h"
#include "ox/textedit.h"
#include "ox/windowmanager.h"
#include "shell/startloader.h"

namespace {

// In the game's order. Until the menus bring their own text entry, the engine's serves as
// "TextEdit" (listed twice, as the menus register it twice).
const TWindowType kShellWindowTypes[] = {
    {TVLStartLoader::kTypeName, &TVLStartLoader::ClassId},
    {"Slider", &VT51::TSlider::ClassId},
    {"TextEdit", &VT51::TTextEdit::ClassId},
    {"TextEdit", &VT51::TTextEdit::ClassId},
};

} // namespace

void RegisterWindowTypes(VT51::TWindowManager& windows, std::span<const TWindowType> screens)
{
    for (const TWindowType& type : kShellWindowTypes) windows.AddWindowType(type.name, type.classId());
    for (const TWindowType& type : screens) windows.AddWindowType(type.name, type.classId());
}
