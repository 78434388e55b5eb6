#include "menus/localtext.h"

#include "ox/platform.h"
#include "ox/stringtable.h"

VT51::str LocalText(const VT51::str& label)
{
    const VT51::TPlatform* platform = VT51::TPlatform::GetInstance();
    const VT51::TStringTable* strings = platform ? platform->GetStringTable() : nullptr;
    return strings ? strings->GetString(label) : label;
}
