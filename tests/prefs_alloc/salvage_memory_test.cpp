// A crafted preferences file cannot make a start's salvage take memory beyond a small multiple of
// the file's size: every cell of a page is read once, however many cell pointers name it.
#include "prefs/prefs_fixture.h"

#include <cstring>

#include "core/prefs/sqlite_pages.h"
#include "support/alloc_counter.h"

namespace VT51 {
namespace {

using test::TPeakHeap;
using SalvageMemory = PrefsTest;

constexpr size_t kPageSize = 65536;
constexpr size_t kCellPointers = 2000;

void Put16(std::string& bytes, size_t at, uint32_t value)
{
    bytes[at] = char(value >> 8);
    bytes[at + 1] = char(value);
}

// Two pages of 64 KiB: the first an empty schema, the second a table leaf whose cell pointers all
// name one cell, a row of one blob that fills the rest of the page.
std::string SharedCellFile()
{
    std::string bytes(2 * kPageSize, '\0');
    std::memcpy(bytes.data(), "SQLite format 3", 16);
    Put16(bytes, 16, 1); // 65536
    bytes[18] = bytes[19] = 1;
    bytes[21] = 64;
    bytes[22] = bytes[23] = 32;
    bytes[31] = 2; // pages
    bytes[100] = 13;
    Put16(bytes, 105, 0); // the content's start: 65536

    const size_t page = kPageSize;
    const size_t cell = 8 + 2 * kCellPointers;
    bytes[page] = 13;
    Put16(bytes, page + 3, kCellPointers);
    Put16(bytes, page + 5, uint32_t(cell));
    for (size_t i = 0; i < kCellPointers; ++i)
        Put16(bytes, page + 8 + 2 * i, uint32_t(cell));
    // The cell: its payload size (three bytes), the row id, a record header of one blob.
    const uint32_t payload = uint32_t(kPageSize - cell - 4);
    const uint32_t blob = payload - 4;
    const uint32_t serialType = 12 + 2 * blob;
    const uint8_t head[] = {
        uint8_t(0x80 | payload >> 14),    uint8_t(0x80 | (payload >> 7 & 0x7f)),    uint8_t(payload & 0x7f),   1, 4,
        uint8_t(0x80 | serialType >> 14), uint8_t(0x80 | (serialType >> 7 & 0x7f)), uint8_t(serialType & 0x7f)};
    std::memcpy(bytes.data() + page + cell, head, sizeof head);
    return bytes;
}

// The page scanner alone: the file, its rows and the gaps of its trees.
TEST_F(SalvageMemory, ACellNamedByEveryPointerOfItsPageIsReadOnce)
{
    if (!TPeakHeap::Seen())
        GTEST_SKIP() << "the live heap is seen under the address checker only";
    const std::string bytes = SharedCellFile();
    size_t growth = 0;
    {
        TPeakHeap peak;
        TSqlitePages pages(std::vector<uint8_t>(bytes.begin(), bytes.end()));
        for (const bool index : {false, true})
        {
            const TSqliteTree tree = pages.ReadTree(2, index);
            EXPECT_LE(tree.rows.size(), 1u);
        }
        pages.UnreachedPages();
        growth = peak.GrowthBytes();
    }
    EXPECT_LT(growth, 4 * bytes.size());
}

// A whole start on the crafted file: the scanner, the salvage's gap checks and SQLite's own
// reading of the file's 64 KiB pages.
TEST_F(SalvageMemory, AStartOnACraftedFileStaysWithinAMultipleOfItsSize)
{
    if (!TPeakHeap::Seen())
        GTEST_SKIP() << "the live heap is seen under the address checker only";
    const std::string bytes = SharedCellFile();
    WriteFile(DatabasePath(), bytes);
    size_t growth = 0;
    {
        TPeakHeap peak;
        TPrefsDB db(true);
        growth = peak.GrowthBytes();
    }
    EXPECT_LT(growth, 16 * bytes.size());
    EXPECT_TRUE(ReadFile(DatabasePath() + ".damaged") == bytes);
}

} // namespace
} // namespace VT51
