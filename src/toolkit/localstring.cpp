/*
 * Asks the platform for its table on every call and keeps no pointer, so a text asked for too
 * early falls back, while a later call for it can find the table.
 */
#include "toolkit/localstring.h"

#include "ox/platform.h"
#include "ox/stringtable.h"

using namespace VT51;

const TStringTable* GameStrings()
{
    const TPlatform* platform = TPlatform::GetInstance();
    return platform ? platform->GetStringTable() : nullptr;
}

str LocalString(const str& label, const str& first, const str& second, const str& third)
{
    const TStringTable* strings = GameStrings();
    return strings ? strings->GetString(label, first, second, third) : label;
}

str LocalCount(const str& label, int number)
{
    const str argument = str::getFormatted("%d", number);
    const TStringTable* strings = GameStrings();
    return strings ? strings->GetString(label, argument) : argument;
}
