#pragma once
// The b-tree pages of an SQLite database file read on their own, without SQLite and without
// trusting the file: the salvage of a damaged preferences file reads what SQLite refuses (a
// damaged header, schema or interior page hides every row behind it from SQLite). Each page
// and cell is checked against the file format before it is used; a cell that does not parse as
// one whole record is counted, never guessed at. Memory and time stay within a small multiple of
// the file's size: a page's cells are read once each (cells that overlap another are broken),
// an overflow page once per tree, and the bounds of the gaps are shared, not copied.
//
//   TSqlitePages pages(bytes);
//   TSqliteTree tree = pages.ReadTree(root, /*index*/ true);   // every tree of the schema, once
//   for (const TSqliteLostPage& page : pages.UnreachedPages()) ... // pages cut off from their tree
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace VT51 {

struct TSqliteValue
{
    enum EType
    {
        kNull,
        kInteger,
        kReal,
        kText,
        kBlob
    };
    EType type = kNull;
    int64_t integer = 0;
    double real = 0.0;
    std::string bytes; // of a text or a blob
};

// One cell of a b-tree: a table's row (its row id and record), or an index's key record.
struct TSqliteRow
{
    int64_t rowid = 0;
    std::vector<TSqliteValue> values;
};

using TSqliteKey = std::shared_ptr<const TSqliteRow>;

// Where a tree lost a part: the keys between two known ones (an absent side is open).
struct TSqliteKeyGap
{
    TSqliteKey after;
    TSqliteKey before;
};

struct TSqliteTree
{
    bool index = false;
    std::vector<TSqliteRow> rows; // every cell of the tree's pages that parsed whole
    int brokenCells = 0;          // the cells that did not
    // A child that was no page of the tree (zeroed, cut off, of another kind, claimed twice):
    // how many rows it held cannot be known. In key order, overlapping gaps merged into one.
    std::vector<TSqliteKeyGap> gaps;

    // A tree whose root could not be found: one gap over every key.
    static TSqliteTree Unread(bool index);
    bool IsWhole() const { return gaps.empty(); }
    // The key of the row lies in one of the gaps (a search, not a walk through them).
    bool InGap(const TSqliteRow& row) const;
    // Sorts the gaps and merges those that overlap, as InGap needs them.
    void OrderGaps();
};

// A b-tree page that no read tree reached and that is neither free nor an overflow page of a
// cell read: a part of a tree whose way down was lost.
struct TSqliteLostPage
{
    uint32_t number = 0;
    bool index = false;
    std::vector<TSqliteRow> rows;
    int brokenCells = 0;
};

// The byte ranges of a page's cells read so far: a cell that overlaps one of them is no cell of
// a sound page (a crafted page may name one cell from every cell pointer).
class TSqliteCellSpans
{
public:
    void Clear() { mSpans.clear(); }
    // Takes [start, end) when it overlaps no range taken before.
    bool Take(uint32_t start, uint32_t end);

private:
    std::map<uint32_t, uint32_t> mSpans; // start -> end
};

class TSqlitePages
{
public:
    // The page size comes from the header; without a sound header (or with one whose page size
    // fits fewer pages) it is the size under which the most pages parse as b-tree pages.
    explicit TSqlitePages(std::vector<uint8_t> file);

    // False when no page size fits: nothing of the file is a b-tree.
    bool IsReadable() const { return mPageSize != 0; }
    bool HasHeader() const { return mHasHeader; }
    uint32_t GetPageSize() const { return mPageSize; }
    uint32_t GetPageCount() const { return mPageCount; }

    // Reads the tree below the root page: a table (rows keyed by row id) or an index (rows that
    // are their own keys; tables without row ids too). A page belongs to the first tree that
    // reaches it.
    TSqliteTree ReadTree(uint32_t root, bool index);
    // The b-tree pages holding cells that no ReadTree reached, and that are not on the free
    // list (read after the trees: a damaged free list naming a live page takes nothing away).
    std::vector<TSqliteLostPage> UnreachedPages() const;

private:
    struct TPage;
    bool ReadPage(uint32_t number, TPage& page) const;
    // One cell: its row (false when it is no whole record, or overlaps a cell read before) and,
    // on an interior page, its child. The overflow pages its payload continues on are added to
    // overflow.
    bool ReadCell(const TPage& page, int cell, TSqliteRow& row, uint32_t& child, std::vector<uint32_t>& overflow,
                  TSqliteCellSpans& spans) const;
    bool ReadOverflow(uint32_t next, uint64_t remaining, std::string& payload, std::vector<uint32_t>& overflow) const;
    std::vector<TSqliteRow> ReadRows(const TPage& page, int& brokenCells, std::vector<uint32_t>& overflow) const;
    void Walk(uint32_t number, bool index, const TSqliteKey& after, const TSqliteKey& before, int depth,
              TSqliteTree& tree);
    // The free list's pages that no tree reached.
    std::vector<bool> FreePages() const;
    void SetSizes(uint32_t pageSize, uint32_t usableSize);
    // Tries every page size (without reserved bytes) on the whole file and sets the one under
    // which the most pages parse (0: none does); the number of those pages.
    int FindPageSize();
    // The pages whose every cell parses under the present page size.
    int CountSoundPages() const;
    const uint8_t* PageBytes(uint32_t number) const;
    // The bytes of the page the file holds, up to the usable size (fewer on a page cut short).
    uint32_t BytesOfPage(uint32_t number) const;

    std::vector<uint8_t> mFile;
    bool mHasHeader = false;
    uint32_t mPageSize = 0;
    uint32_t mUsableSize = 0;
    uint32_t mPageCount = 0;
    std::vector<bool> mClaimed; // by page number: reached by a tree, or an overflow page of its
    // The overflow pages one reading has taken: in a sound file each belongs to one cell, and a
    // crafted file whose cells all share one long chain would otherwise be read again and again.
    mutable std::vector<bool> mOverflowTaken;
};

// SQLite's order of two keys: row ids for tables, records for indexes (null, numbers, texts,
// blobs; texts and blobs byte by byte).
int CompareSqliteKeys(const TSqliteRow& a, const TSqliteRow& b, bool index);

} // namespace VT51
