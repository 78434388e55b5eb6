#include "toolkit/localstring.h"

#include "ox/platform.h"
#include "ox/stringtable.h"

using namespace VT51;

str LocalString(const str& label)
{
    const TPlatform* platform = TPlatform::GetInstance();
    const TStringTable* strings = platform ? platform->GetStringTable() : nullptr;
    return strings ? strings->GetString(label) : label;
}
