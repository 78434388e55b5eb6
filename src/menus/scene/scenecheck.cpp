/*
 * Looks for damage in a scene file by comparing its sections with what the scene reads. FindDamage
 * first checks [COMMON], then counts each numbered kind up to its first gap and checks the needed
 * keys of those objects, and last walks through all sections to find strangers and those behind a
 * gap. ReportDamage turns the list into a single debug line.
 */
#include "menus/scene/scenecheck.h"

#include <cstdlib>
#include <cstring>
#include <map>

#include "menus/scene/scenevalues.h"
#include "ox/oxos.h"

using VT51::str;

namespace menuscene {

namespace {

constexpr const char* kCommon = "COMMON";

// The numbered kinds and the keys without which an object of the kind shows or plays nothing.
struct TNumberedKind
{
    const char* prefix;
    // A picture without "alpha" or "scale" reads them as 0 and so cannot be seen.
    std::vector<const char*> needed;
};
const TNumberedKind kNumberedKinds[] = {
    {"PICTURE", {"alpha", "scale"}},
    {"TEXT", {"string"}},
    {"SOUND", {"name"}},
};

bool IsHolder(const str& name)
{
    for (const auto& [section, window] : kSceneHolders)
        if (name == str(section))
            return true;
    return false;
}

// The number of "PREFIX_n" (n from 1, written without leading zeros), or 0.
int SectionNumber(const str& name, const char* prefix)
{
    const size_t length = std::strlen(prefix);
    const char* text = name.get_utf8();
    if (std::strncmp(text, prefix, length) != 0 || text[length] != '_')
        return 0;
    const char* digits = text + length + 1;
    // "PICTURE_12" gives 12, while "PICTURE_", "PICTURE_0", "PICTURE_012" and "PICTURE_1a" give 0.
    // The first test also catches an empty number, and the limit of six digits keeps atoi within
    // the range of int.
    if (*digits < '1' || *digits > '9' || std::strspn(digits, "0123456789") != std::strlen(digits) ||
        std::strlen(digits) > 6)
        return 0;
    return std::atoi(digits);
}

} // namespace

std::vector<str> FindDamage(const TIni& ini)
{
    // An empty file gets this one entry, without the checks for [COMMON] that would also fail.
    if (ini.IsEmpty())
        return {str("it holds no section")};
    std::vector<str> problems;
    if (!ini.SectionExist(kCommon))
        problems.push_back(str("it has no [COMMON] section"));
    else if (std::strtof(ini.Get(kCommon, "time").get_utf8(), nullptr) <= 0.0f)
        problems.push_back(str("[COMMON] gives it no length"));

    // Objects are read up to the first missing number.
    std::map<const char*, int> read;
    for (const TNumberedKind& kind : kNumberedKinds)
    {
        int count = 0;
        // Must stop where the scene's own reading stops, or the report would not match what is
        // shown.
        while (ini.SectionExist(NumberedSection(kind.prefix, count + 1)))
            ++count;
        // The map compares the pointers, not the texts; that works because the lookups below use
        // the same prefix pointers from kNumberedKinds.
        read[kind.prefix] = count;
        for (int n = 1; n <= count; ++n)
            for (const char* key : kind.needed)
                if (ini.Get(NumberedSection(kind.prefix, n), key).empty())
                    problems.push_back(
                        str::getFormatted("[%s] has no \"%s\"", NumberedSection(kind.prefix, n), str(key)));
    }
    for (const auto& [name, keys] : ini.GetSections())
    {
        // Holder sections are accepted by name alone; their keys are not checked.
        if (name == str(kCommon) || IsHolder(name))
            continue;
        const TNumberedKind* kind = nullptr;
        int number = 0;
        for (const TNumberedKind& candidate : kNumberedKinds)
            if ((number = SectionNumber(name, candidate.prefix)) > 0)
            {
                kind = &candidate;
                break;
            }
        // With PICTURE_1, PICTURE_2 and PICTURE_4, the count is 2, so number 4 is reported as
        // never read because PICTURE_3 (2 + 1) is missing.
        if (!kind)
            problems.push_back(str::getFormatted("[%s] is no section of a scene", name));
        else if (number > read[kind->prefix])
            problems.push_back(str::getFormatted("[%s] is never read, as [%s] is missing", name,
                                                 NumberedSection(kind->prefix, read[kind->prefix] + 1)));
    }
    return problems;
}

void ReportDamage(const TIni& ini)
{
    // A file that is not there has said so already.
    if (ini.GetPath().empty())
        return;
    const std::vector<str> problems = FindDamage(ini);
    if (problems.empty())
        return;
    // Only the first problem is spelled out; with three, the line adds "(and 2 more such
    // problems)".
    const str more =
        problems.size() > 1 ? str::getFormatted(" (and %d more such problems)", int(problems.size() - 1)) : str();
    VT51::oxWriteDbg(str::getFormatted("Menu scene %s looks damaged (cut short, emptied or overwritten): %s%s; the "
                                       "scene shows what it could read",
                                       ini.GetPath(), problems.front(), more));
}

} // namespace menuscene
