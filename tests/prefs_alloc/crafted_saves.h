// Crafted preferences files: a sound SQLite header over pages no database of the game holds,
// made to cost a reader of damaged files as much as they can, at any size. The small ones are
// in the fuzz corpus (fuzz/corpus/sqlite_pages): null_columns.dat is NullColumnsFile(1),
// roots_over_one_chain.dat is RootsOverOneChainFile(24, 64) and cells_sharing_one_leaf_cell.dat
// is SharedCellFile().
#pragma once

#include <cstdint>
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

namespace VT51::CraftedSaves {

inline void Put16(std::string& bytes, size_t at, uint32_t value)
{
    bytes[at] = char(value >> 8);
    bytes[at + 1] = char(value);
}

inline void Put32(std::string& bytes, size_t at, uint32_t value)
{
    Put16(bytes, at, value >> 16);
    Put16(bytes, at + 2, value & 0xffff);
}

inline std::string Varint(uint64_t value)
{
    std::string bytes;
    char groups[10];
    int count = 0;
    do
    {
        groups[count++] = char(value & 0x7f);
        value >>= 7;
    } while (value);
    for (int i = count - 1; i >= 0; --i)
        bytes += char(groups[i] | (i ? 0x80 : 0));
    return bytes;
}

// The file header of a database of the given pages (page 1 an empty table leaf until filled).
inline std::string EmptyPages(size_t pageSize, size_t pages)
{
    std::string bytes(pageSize * pages, '\0');
    std::memcpy(bytes.data(), "SQLite format 3", 16);
    Put16(bytes, 16, pageSize == 65536 ? 1 : uint32_t(pageSize));
    bytes[18] = bytes[19] = 1;
    bytes[21] = 64;
    bytes[22] = bytes[23] = 32;
    Put32(bytes, 28, uint32_t(pages));
    bytes[100] = 13;                                               // page 1: a table leaf
    Put16(bytes, 105, uint32_t(pageSize == 65536 ? 0 : pageSize)); // its content's start: the end
    return bytes;
}

// Page (from 1) as a b-tree page of the type whose cells are given in order, packed from its end.
inline void WritePage(std::string& bytes, size_t pageSize, size_t page, uint8_t type,
                      const std::vector<std::string>& cells, uint32_t rightChild = 0)
{
    const size_t start = (page - 1) * pageSize;
    const size_t header = start + (page == 1 ? 100 : 0);
    const bool interior = type == 2 || type == 5;
    bytes[header] = char(type);
    Put16(bytes, header + 3, uint32_t(cells.size()));
    if (interior)
        Put32(bytes, header + 8, rightChild);
    size_t content = pageSize;
    for (size_t i = 0; i < cells.size(); ++i)
    {
        content -= cells[i].size();
        bytes.replace(start + content, cells[i].size(), cells[i]);
        Put16(bytes, header + (interior ? 12 : 8) + 2 * i, uint32_t(content));
    }
    Put16(bytes, header + 5, uint32_t(content == 65536 ? 0 : content));
}

// Pages of 64 KiB after an empty schema, each a table leaf of one row whose record is nothing
// but null columns, one byte of its header each: a reader that keeps a decoded value for every
// column takes many times the file.
inline std::string NullColumnsFile(size_t pages)
{
    constexpr size_t kPageSize = 65536;
    constexpr uint64_t kPayload = kPageSize - 35; // the most a table leaf keeps on its page
    std::string bytes = EmptyPages(kPageSize, pages + 1);
    std::string record = Varint(kPayload);
    record.resize(kPayload, '\0');
    const std::string cell = Varint(kPayload) + Varint(1) + record;
    for (size_t page = 2; page <= pages + 1; ++page)
        WritePage(bytes, kPageSize, page, 13, {cell});
    return bytes;
}

// A schema naming as many tables as roots (up to 3000), each root a page of one row whose record
// (a blob) continues on the same chain of overflow pages, in pages of 1 KiB: a reader that reads
// the chain again for every tree takes the roots times the chain.
inline std::string RootsOverOneChainFile(size_t roots, size_t chainPages)
{
    constexpr size_t kPageSize = 1024;
    constexpr size_t kRowsPerLeaf = 30;
    constexpr uint64_t kMinLocal = (kPageSize - 12) * 32 / 255 - 23;
    const size_t leaves = (roots + kRowsPerLeaf - 1) / kRowsPerLeaf;
    const size_t firstRoot = 2 + leaves;
    const size_t firstChain = firstRoot + roots;
    std::string bytes = EmptyPages(kPageSize, firstChain + chainPages - 1);

    // The schema: page 1 over its leaves, one row a table ("table", name, name, root, no text).
    std::vector<std::string> interior;
    for (size_t leaf = 0; leaf < leaves; ++leaf)
    {
        std::vector<std::string> cells;
        size_t rowid = 0;
        for (size_t i = leaf * kRowsPerLeaf; i < std::min(roots, (leaf + 1) * kRowsPerLeaf); ++i)
        {
            char name[12];
            std::snprintf(name, sizeof name, "t%04zu", i);
            rowid = i + 1;
            const uint32_t root = uint32_t(firstRoot + i);
            // Texts are serial types 13 + 2 * length, the root a 4-byte integer (4), no text (0).
            const char nameType = char(13 + 2 * std::strlen(name));
            const std::string record = std::string{'\x06', '\x17', nameType, nameType, '\x04', '\x00'} + "table" +
                                       name + name +
                                       std::string{char(root >> 24), char(root >> 16), char(root >> 8), char(root)};
            cells.push_back(Varint(record.size()) + Varint(rowid) + record);
        }
        WritePage(bytes, kPageSize, 2 + leaf, 13, cells);
        if (leaf + 1 < leaves)
        {
            std::string cell(4, '\0');
            Put32(cell, 0, uint32_t(2 + leaf));
            interior.push_back(cell + Varint(rowid));
        }
    }
    WritePage(bytes, kPageSize, 1, 5, interior, uint32_t(1 + leaves));

    // The one row of every root: a blob whose payload keeps kMinLocal bytes on its page and the
    // rest, whole pages of the chain, after it.
    const uint64_t payload = kMinLocal + chainPages * (kPageSize - 4);
    uint64_t blob = payload - 2;
    while (1 + Varint(12 + 2 * blob).size() + blob != payload)
        --blob;
    std::string local = Varint(1 + Varint(12 + 2 * blob).size()) + Varint(12 + 2 * blob);
    local.resize(kMinLocal, 'b');
    std::string cell = Varint(payload) + Varint(1) + local + std::string(4, '\0');
    Put32(cell, cell.size() - 4, uint32_t(firstChain));
    for (size_t i = 0; i < roots; ++i)
        WritePage(bytes, kPageSize, firstRoot + i, 13, {cell});
    for (size_t i = 0; i < chainPages; ++i)
    {
        const size_t start = (firstChain + i - 1) * kPageSize;
        Put32(bytes, start, i + 1 < chainPages ? uint32_t(firstChain + i + 1) : 0);
        bytes.replace(start + 4, kPageSize - 4, kPageSize - 4, 'c');
    }
    return bytes;
}

// Two pages of 64 KiB: an empty schema and a table leaf whose 2000 cell pointers all name one
// cell, a row of one blob that fills the rest of the page.
inline std::string SharedCellFile()
{
    constexpr size_t kPageSize = 65536;
    constexpr size_t kCellPointers = 2000;
    std::string bytes = EmptyPages(kPageSize, 2);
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

} // namespace VT51::CraftedSaves
