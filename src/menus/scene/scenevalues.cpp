/*
 * Fetches the scene file and turns its texts into numbers, with a fallback where a value is empty.
 * The readers report no malformed value, so such mistakes show up only as numbers.
 */
#include "menus/scene/scenevalues.h"

#include <cstdlib>

#include "ox/oxos.h"
#include "toolkit/resourcemanager.h"
#include "toolkit/strutils.h"

using VT51::str;

namespace menuscene {

const TIni& FetchSceneFile(const str& path)
{
    TResourceManager* resources = TResourceManager::GetInstance();
    if (const TIni* ini = resources ? resources->GetIni(path) : nullptr)
        return *ini;
    VT51::oxWriteDbg(
        str::getFormatted("Menu scene: %s is not among the loaded configuration files; the scene is empty", path));
    // Static because the caller gets a reference, which must outlive this call; later misses share
    // the same object.
    static const TIni kNoFile{str()};
    return kNoFile;
}

float ReadFloat(const TIni& ini, const str& section, const char* key)
{
    return ReadFloatOr(ini, section, key, 0.0f);
}

float ReadFloatOr(const TIni& ini, const str& section, const char* key, float fallback)
{
    const str value = ini.Get(section, key);
    // The fallback is for empty values only: "abc" reads as 0, and "1.5x" as 1.5.
    return value.empty() ? fallback : std::strtof(value.get_utf8(), nullptr);
}

VT51::TVec2 ReadPair(const TIni& ini, const str& section, const char* key)
{
    return str_utils::strToVec2(ini.Get(section, key));
}

int ReadInt(const TIni& ini, const str& section, const char* key, int fallback)
{
    const str value = ini.Get(section, key);
    // Reading stops at the first character that is no digit, so "12.7" gives 12.
    return value.empty() ? fallback : int(std::strtol(value.get_utf8(), nullptr, 10));
}

str NumberedSection(const char* kind, int number)
{
    return str::getFormatted("%s_%d", str(kind), number);
}

} // namespace menuscene
