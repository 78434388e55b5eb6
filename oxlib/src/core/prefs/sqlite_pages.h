#pragma once
// The b-tree pages of an SQLite database file read on their own, without SQLite and without
// trusting the file: the salvage of a damaged preferences file reads what SQLite refuses (a
// damaged header, schema or interior page hides every row behind it from SQLite). Each page
// and cell is checked against the file format before it is used; a cell that does not parse as
// one whole record is counted, never guessed at.
//
// Memory and time stay linear in the file's size, whatever its bytes say:
// - a row is its row id and a view of its record where the file holds it (a record spread over
//   overflow pages is copied once, whole), so a record of many empty or null columns costs its
//   bytes and no more; its columns are decoded when asked for;
// - a cell's bytes are claimed once it parses as a record: garbage that a damaged cell pointer
//   names never costs the intact cell it overlaps, and every later pointer to a claimed cell (or
//   to a start that did not parse) is refused at once; the cells of one page that do not parse
//   may cost a few times the page's size, the rest count as broken;
// - an overflow page is read once in the whole file, whatever number of cells and trees name it.
//
//   TSqlitePages pages(bytes);
//   TSqliteTree tree = pages.ReadTree(root, /*index*/ true);   // every tree of the schema, once
//   for (const TSqliteLostPage& page : pages.UnreachedPages()) ... // pages cut off from their tree
// Rows are views into the TSqlitePages that read them: they are valid while it lives.
#include <cstdint>
#include <deque>
#include <optional>
#include <string>
#include <string_view>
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
    std::string_view bytes; // of a text or a blob, in its row's record
};

// One cell of a b-tree: a table's row (its row id and record), or an index's key record.
struct TSqliteRow
{
    int64_t rowid = 0;
    std::string_view record; // a whole record, checked when its cell was read

    // Decodes the record's columns into values when it has exactly count of them.
    bool Columns(TSqliteValue* values, size_t count) const;
};

// The columns of a record, one after the other.
class TSqliteColumns
{
public:
    explicit TSqliteColumns(std::string_view record);
    // The next column; false after the last.
    bool Next(TSqliteValue& value);

private:
    const uint8_t* mHeader;
    const uint8_t* mHeaderEnd;
    const uint8_t* mBody;
};

// Where a tree lost a part: the keys between two known ones (an absent side is open).
struct TSqliteKeyGap
{
    std::optional<TSqliteRow> after;
    std::optional<TSqliteRow> before;
};

struct TSqliteTree
{
    bool index = false;
    std::deque<TSqliteRow> rows; // every cell of the tree's pages that parsed whole
    int brokenCells = 0;         // the cells that did not
    // A child that was no page of the tree (zeroed, cut off, of another kind, claimed twice):
    // how many rows it held cannot be known. In key order, overlapping gaps merged into one.
    std::deque<TSqliteKeyGap> gaps;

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

class TSqlitePages
{
public:
    // The page size comes from the header; without a sound header (or with one whose page size
    // fits fewer pages) it is the size under which the most pages parse as b-tree pages.
    explicit TSqlitePages(std::vector<uint8_t> file);
    ~TSqlitePages();
    TSqlitePages(const TSqlitePages&) = delete;
    TSqlitePages& operator=(const TSqlitePages&) = delete;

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
    std::vector<TSqliteLostPage> UnreachedPages();

private:
    struct TPage;
    struct TCell;
    class TPageCells;
    // The byte positions of one page: those of the cells read whole (one bit a byte, and one bit
    // a word of those), and the starts of the cells that were not.
    struct TCellBits
    {
        std::vector<uint64_t> claimed;
        std::vector<uint64_t> claimedWords;
        std::vector<uint64_t> failed;
    };
    bool ReadPage(uint32_t number, TPage& page) const;
    // The cell's place on its page (its size, its payload's, its child); false when the page
    // cannot hold it.
    bool LocateCell(const TPage& page, int cell, TCell& found) const;
    // Walks the overflow chain of the payload's rest, spending its pages; false when it is not
    // there whole.
    bool WalkOverflow(uint32_t next, uint64_t remaining, std::vector<uint32_t>& chain);
    // Every cell of a leaf page (an index's interior cells are rows too).
    template <class TRows>
    void ReadRows(const TPage& page, TRows& rows, int& brokenCells, std::vector<uint32_t>& overflow);
    void Walk(uint32_t number, bool index, const std::optional<TSqliteRow>& after,
              const std::optional<TSqliteRow>& before, int depth, TSqliteTree& tree);
    // The free list's pages that no tree reached.
    std::vector<bool> FreePages() const;
    void SetSizes(uint32_t pageSize, uint32_t usableSize);
    // Tries every page size (without reserved bytes) on the whole file and sets the one under
    // which the most pages parse (0: none does); the number of those pages.
    int FindPageSize();
    // The pages whose every cell parses under the present page size.
    int CountSoundPages();
    const uint8_t* PageBytes(uint32_t number) const;
    // The bytes of the page the file holds, up to the usable size (fewer on a page cut short).
    uint32_t BytesOfPage(uint32_t number) const;
    // Reads the record of a cell (with the payload's local part at local), its overflow pages
    // read and spent; kept, a record spread over pages is copied to stay. False when it is no
    // record.
    bool ReadRecord(const uint8_t* local, const TCell& cell, bool keep, std::string_view& record,
                    std::vector<uint32_t>& overflow);

    std::vector<uint8_t> mFile;
    bool mHasHeader = false;
    uint32_t mPageSize = 0;
    uint32_t mUsableSize = 0;
    uint32_t mPageCount = 0;
    std::vector<bool> mClaimed; // by page number: reached by a tree, or an overflow page of its
    // The overflow pages read so far: in a sound file each belongs to one cell, and a crafted
    // file whose cells all share one long chain would otherwise be read again and again.
    std::vector<bool> mOverflowSpent;
    // The records spread over overflow pages, copied whole (rows view them).
    std::deque<std::string> mRecords;
    // The cells of the pages being read, one for each depth of a tree (reused page by page).
    std::vector<TCellBits> mCellBits;
    // A record spread over overflow pages that is not kept, put together to be checked.
    std::string mScratch;
};

// SQLite's order of two keys: row ids for tables, records for indexes (null, numbers, texts,
// blobs; texts and blobs byte by byte).
int CompareSqliteKeys(const TSqliteRow& a, const TSqliteRow& b, bool index);

} // namespace VT51
