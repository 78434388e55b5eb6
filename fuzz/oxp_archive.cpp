// Feeds arbitrary bytes to the packed-archive reader as an ".oxp" file, registers its entries
// in the resource map as the start-up scan does, then opens every entry by name and reads,
// seeks, ungets and reads lines through the plain wrapper.
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "core/files/flat_file.h"
#include "ox/file.h"

namespace {

struct TScratchArchive
{
    std::string path = "/tmp/oxp_archive_fuzz." + std::to_string(getpid()) + ".oxp";
    ~TScratchArchive() { std::remove(path.c_str()); }
};

void ReadEntry(const VT51::str& name)
{
    VT51::TFile entry;
    if (!entry.Open(name, VT51::kFileRead))
        return;
    unsigned char buffer[512];
    while (entry.Read(buffer, sizeof buffer) == sizeof buffer)
    {
    }
    entry.Seek(-3, VT51::kSeekEnd);
    entry.Unget();
    entry.Read(buffer, 7);
    entry.Seek(-1, VT51::kSeekStart);
    entry.Read(buffer, 1);
    entry.Seek(long(entry.Size() / 2), VT51::kSeekStart);
    entry.Read(buffer, sizeof buffer);

    entry.Seek(0, VT51::kSeekStart);
    char line[16];
    for (int guard = 0; guard < 4096 && oxGets(&entry, line, sizeof line); ++guard)
    {
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static TScratchArchive scratch;
    std::FILE* file = std::fopen(scratch.path.c_str(), "wb");
    if (!file)
        return 0;
    if (size > 0)
        std::fwrite(data, 1, size, file);
    std::fclose(file);

    VT51::TFile::ShutDownFileSystem();
    VT51::TFlatFile::ReadFlatFile(VT51::TFile::mResourceMap, VT51::str("::") + scratch.path.c_str());
    std::vector<VT51::str> names;
    for (const auto& entry : VT51::TFile::mResourceMap)
        names.push_back(entry.first);
    for (const VT51::str& name : names)
        ReadEntry(name);
    VT51::TFile::ShutDownFileSystem();
    return 0;
}
