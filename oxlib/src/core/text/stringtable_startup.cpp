// The start-up load of the string tables: the main file, then the player's own and the shared
// string files, later files overriding earlier ones.
#include <cstring>

#include "ox/file.h"
#include "ox/oxos.h"
#include "ox/stringtable.h"
#include "ox/strformat.h"

namespace VT51 {

namespace {

// Merges every file listed directly in the folder whose name (the part after the folder)
// begins with "string" and contains ".xml", in the file layer's listing order.
void MergeFolder(TStringTable& table, const char* folder)
{
    const str folderName(folder);
    const size_t folderBytes = std::strlen(folder);
    str name;
    while (TFile::GetNextFile(folderName, &name, false))
    {
        const char* fileName = name.get_utf8() + folderBytes;
        if (std::strncmp(fileName, "string", 6) == 0 && std::strstr(fileName, ".xml"))
            table.MergeStringTable(name);
    }
}

} // namespace

bool TStringTable::LoadStartupTables()
{
    const str mainFile("strings.xml");
    const bool loaded = LoadStringTable(mainFile);
    // Every text the game shows comes from here; without it they all read "#####".
    if (!loaded && !TFile::Exists(mainFile))
        oxWriteDbg(str::getFormatted("String table %s not found; its texts will show as #####", mainFile));
    MergeFolder(*this, "user:");
    MergeFolder(*this, "common:");
    return loaded;
}

} // namespace VT51
