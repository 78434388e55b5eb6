// oxpack: packs every file below a folder into one ".oxp" archive, entry names relative to the
// folder with "/" separators, in byte order of the names.
//   oxpack <folder> <archive.oxp>
#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "core/files/oxp_writer.h"

namespace fs = std::filesystem;

namespace {

// Compares the whole last path component, so a folder named ".github" is still packed. The caller
// also checks is_directory(), so a plain file named ".git" is packed like any other.
bool IsVersionControlFolder(const fs::path& path)
{
    return path.filename() == ".svn" || path.filename() == ".cvs" || path.filename() == ".git";
}

bool ReadWholeFile(const fs::path& path, std::string* bytes)
{
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return false;
    // An empty file is not an error: it leaves bytes empty and the result true.
    bytes->assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return !in.bad();
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 3)
    {
        std::fprintf(stderr, "usage: %s <folder> <archive.oxp>\n", argv[0]);
        return 2;
    }
    const fs::path root(argv[1]);
    const fs::path output(argv[2]);
    std::error_code error;
    if (!fs::is_directory(root, error))
    {
        std::fprintf(stderr, "oxpack: %s is not a folder\n", argv[1]);
        return 1;
    }

    std::vector<VT51::TOxpEntry> entries;
    // The archive may not exist yet, which weakly_canonical accepts. Resolving both sides lets the
    // loop recognise the archive however its path was spelled, as in "data" and "./data/out.oxp".
    const fs::path outputFull = fs::weakly_canonical(output, error);
    for (auto it = fs::recursive_directory_iterator(root, error); it != fs::recursive_directory_iterator(); ++it)
    {
        if (it->is_directory() && IsVersionControlFolder(it->path()))
        {
            // The continue alone skips just the folder's own entry; without this call the next
            // increment would descend into it.
            it.disable_recursion_pending();
            continue;
        }
        // Folders get no entry of their own, so an empty one leaves no trace in the archive.
        if (!it->is_regular_file())
            continue;
        if (fs::weakly_canonical(it->path(), error) == outputFull)
            continue; // never pack the archive itself
        VT51::TOxpEntry entry;
        // With root "data", the file "data/ui/a.xml" is stored as "ui/a.xml".
        entry.name = it->path().lexically_relative(root).generic_string();
        // The limit counts bytes, not characters, and one name beyond it ends the run before the
        // output is opened.
        if (entry.name.size() > 255)
        {
            std::fprintf(stderr, "oxpack: name longer than 255 bytes: %s\n", entry.name.c_str());
            return 1;
        }
        if (!ReadWholeFile(it->path(), &entry.bytes))
        {
            std::fprintf(stderr, "oxpack: cannot read %s\n", it->path().c_str());
            return 1;
        }
        entries.push_back(std::move(entry));
    }
    if (error)
    {
        std::fprintf(stderr, "oxpack: cannot list %s: %s\n", argv[1], error.message().c_str());
        return 1;
    }
    // Directory iteration order is unspecified, so the sort makes the entry order depend on names
    // alone; "Z" comes before "a".
    std::sort(entries.begin(), entries.end(),
              [](const VT51::TOxpEntry& a, const VT51::TOxpEntry& b) { return a.name < b.name; });

    // The archive is built in memory first, so a failure here leaves an existing output file
    // untouched.
    std::string archive;
    if (!VT51::BuildOxpArchive(entries, &archive))
    {
        std::fprintf(stderr, "oxpack: the files do not fit one archive (4 GiB at most)\n");
        return 1;
    }
    std::ofstream out(output, std::ios::binary | std::ios::trunc);
    out.write(archive.data(), std::streamsize(archive.size()));
    if (!out.good())
    {
        std::fprintf(stderr, "oxpack: cannot write %s\n", argv[2]);
        return 1;
    }
    std::printf("oxpack: %zu files, %zu bytes -> %s\n", entries.size(), archive.size(), argv[2]);
    return 0;
}
