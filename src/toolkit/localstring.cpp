#include "toolkit/localstring.h"

#include "ox/platform.h"
#include "ox/stringtable.h"

using namespace VT51;

str LocalString(const char* label)
{
    const TPlatform* platform = TPlatform::GetInstance();
    const TStringTable* strings = platform ? platform->GetStringTable() : nullptr;
    return strings ? strings->GetString(label) : str(label);
}
