// Builds packed ".oxp" archives (the format read by TFlatFile): the table first, then every
// entry's bytes in table order.
#pragma once

#include <string>
#include <vector>

namespace VT51 {

struct TOxpEntry
{
    std::string name;  // relative name, "/" separated, at most 255 bytes
    std::string bytes; // the entry's data, stored raw
};

// The archive's bytes; false (and nothing written) when a name is empty or longer than 255
// bytes, or the archive would not fit the format's 32-bit offsets.
bool BuildOxpArchive(const std::vector<TOxpEntry>& entries, std::string* archive);

} // namespace VT51
