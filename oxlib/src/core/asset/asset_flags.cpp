// The flag syntax of asset names: flags follow the first "?" and are separated by "," or "?".
#include "ox/asset.h"

#include <set>

namespace VT51 {

namespace {

const char* const kFlagStart = "?";
const char* const kFlagSeparators = ",?";

using TFlagSet = std::set<str>;

// Adds every flag of the text to the set. An empty piece (two separators in a row) is an
// empty flag; a text without "?" has none.
void CollectFlags(const str& text, TFlagSet& flags)
{
    const int start = text.find(str(kFlagStart));
    if (start < 0)
        return;
    const int end = text.length_u();
    int pos = start + 1;
    while (pos < end)
    {
        int separator = text.find_first_of(str(kFlagSeparators), pos);
        if (separator < 0)
            separator = end;
        flags.insert(text.substr(pos, separator - pos));
        pos = separator + 1;
    }
}

str WriteFlags(const TFlagSet& flags)
{
    str text;
    for (const str& flag : flags)
    {
        text += text.empty() ? kFlagStart : ",";
        text += flag;
    }
    return text;
}

} // namespace

str TAsset::BaseName(const str& name)
{
    const int start = name.find(str(kFlagStart));
    return start < 0 ? name : name.substr(0, start);
}

str TAsset::AddFlags(const str& name, const str& flags)
{
    TFlagSet set;
    CollectFlags(name, set);
    CollectFlags(kFlagStart + flags, set);
    return BaseName(name) + WriteFlags(set);
}

str TAsset::RemoveFlags(const str& name, const str& flags)
{
    TFlagSet kept, removed;
    CollectFlags(name, kept);
    CollectFlags(kFlagStart + flags, removed);
    for (const str& flag : removed)
        kept.erase(flag);
    return BaseName(name) + WriteFlags(kept);
}

} // namespace VT51
