#include "shell/windowtypes.h"

#include "ox/slider.h"
#include "ox/textedit.h"
#include "ox/windowmanager.h"
#include "shell/startloader.h"
#include "shell/startscreen.h"

namespace {

struct TWindowType
{
    const char* name;
    VT51::TClassId (*classId)();
};

// In the game's order. The level, minigame, shop and menu screens join this table as they are
// built; until the menus bring their own text entry, the engine's serves as "TextEdit" (listed
// twice, as the menus register it twice).
const TWindowType kWindowTypes[] = {
    {TVLStartLoader::kTypeName, &TVLStartLoader::ClassId},
    {TStartScreen::kTypeName, &TStartScreen::ClassId},
    {"Slider", &VT51::TSlider::ClassId},
    {"TextEdit", &VT51::TTextEdit::ClassId},
    {"TextEdit", &VT51::TTextEdit::ClassId},
};

} // namespace

void RegisterWindowTypes(VT51::TWindowManager& windows)
{
    for (const TWindowType& type : kWindowTypes) windows.AddWindowType(type.name, type.classId());
}
