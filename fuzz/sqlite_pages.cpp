// Arbitrary bytes as a damaged preferences file, read page by page as its salvage reads it:
// the schema tree, a tree from every page as a table and as an index, then the pages no tree
// reached.
#include <cstdint>
#include <vector>

#include "core/prefs/sqlite_pages.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    VT51::TSqlitePages pages(std::vector<uint8_t>(data, data + size));
    if (!pages.IsReadable())
        return 0;
    pages.ReadTree(1, false);
    for (uint32_t root = 2; root <= pages.GetPageCount() && root < 64; ++root)
    {
        const VT51::TSqliteTree table = pages.ReadTree(root, false);
        const VT51::TSqliteTree index = pages.ReadTree(root, true);
        for (const VT51::TSqliteRow& row : index.rows)
            index.InGap(row);
        for (const VT51::TSqliteRow& row : table.rows)
            table.InGap(row);
    }
    for (const VT51::TSqliteLostPage& page : pages.UnreachedPages())
        for (const VT51::TSqliteRow& row : page.rows)
            VT51::CompareSqliteKeys(row, row, page.index);
    return 0;
}
