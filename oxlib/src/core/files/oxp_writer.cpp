/*
 * Packs named byte strings into one archive in two passes. The first checks names and adds up
 * sizes; the second writes the table and then the data at the offsets this gives. The output is
 * assigned last, so a failure leaves it untouched.
 */
#include "core/files/oxp_writer.h"

#include <cstdint>
#include <limits>
#include <utility>

namespace VT51 {

namespace {

void PutU32(std::string* out, uint32_t value)
{
    for (int shift = 0; shift < 32; shift += 8)
        out->push_back(char((value >> shift) & 0xFF));
}

} // namespace

bool BuildOxpArchive(const std::vector<TOxpEntry>& entries, std::string* archive)
{
    // The header takes 8 bytes and a table entry 9 plus its name: a single entry "a.txt" of 3
    // bytes has its data at 22, and the archive is 25 bytes long.
    uint64_t tableEnd = 8;
    for (const TOxpEntry& entry : entries)
    {
        if (entry.name.empty() || entry.name.size() > 255)
            return false;
        tableEnd += 1 + entry.name.size() + 8;
    }
    uint64_t total = tableEnd;
    for (const TOxpEntry& entry : entries)
        total += entry.bytes.size();
    // The total bounds the offsets and sizes, so the 32-bit casts below lose nothing.
    if (total > std::numeric_limits<uint32_t>::max() || entries.size() > size_t(std::numeric_limits<int32_t>::max()))
        return false;

    std::string out;
    out.reserve(size_t(total));
    out += "OXPK";
    PutU32(&out, uint32_t(entries.size()));
    uint64_t offset = tableEnd;
    for (const TOxpEntry& entry : entries)
    {
        out.push_back(char(entry.name.size()));
        out += entry.name;
        PutU32(&out, uint32_t(offset));
        PutU32(&out, uint32_t(entry.bytes.size()));
        offset += entry.bytes.size();
    }
    for (const TOxpEntry& entry : entries)
        out += entry.bytes;
    *archive = std::move(out);
    return true;
}

} // namespace VT51
