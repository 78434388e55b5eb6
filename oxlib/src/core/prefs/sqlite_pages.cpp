#include "core/prefs/sqlite_pages.h"

#include <algorithm>
#include <cstring>
#include <utility>

namespace VT51 {

namespace {

constexpr uint8_t kHeaderMagic[16] = {'S', 'Q', 'L', 'i', 't', 'e', ' ', 'f', 'o', 'r', 'm', 'a', 't', ' ', '3', 0};
constexpr uint32_t kHeaderSize = 100; // page 1's b-tree starts after the file header
constexpr uint32_t kMinPageSize = 512;
constexpr uint32_t kMaxPageSize = 65536;
constexpr uint32_t kMinUsableSize = 480;
constexpr int kMaxTreeDepth = 64; // far deeper than any tree of 2^32 pages
// The cells of a page that do not parse may cost this many times its usable size; a page of
// nothing but overlapping cells that do not parse (crafted) has the rest count as broken.
constexpr uint64_t kFailedCellsBudget = 4;

// The page types of the b-tree format.
constexpr uint8_t kIndexInterior = 2;
constexpr uint8_t kTableInterior = 5;
constexpr uint8_t kIndexLeaf = 10;
constexpr uint8_t kTableLeaf = 13;

uint32_t Read16(const uint8_t* at)
{
    return uint32_t(at[0]) << 8 | at[1];
}

uint32_t Read32(const uint8_t* at)
{
    return uint32_t(at[0]) << 24 | uint32_t(at[1]) << 16 | uint32_t(at[2]) << 8 | at[3];
}

// A variable-length integer of one to nine bytes, never read past end.
bool ReadVarint(const uint8_t*& at, const uint8_t* end, uint64_t& value)
{
    value = 0;
    for (int i = 0; i < 9; ++i)
    {
        if (at >= end)
            return false;
        const uint8_t byte = *at++;
        if (i == 8)
        {
            value = value << 8 | byte;
            return true;
        }
        value = value << 7 | (byte & 0x7f);
        if (!(byte & 0x80))
            return true;
    }
    return true;
}

// The body size of a record column of the serial type; false for the reserved types.
bool SerialSize(uint64_t type, uint64_t& size)
{
    static constexpr uint8_t kSizes[] = {0, 1, 2, 3, 4, 6, 8, 8, 0, 0};
    if (type == 10 || type == 11)
        return false;
    size = type < 10 ? kSizes[type] : (type - 12) / 2;
    return true;
}

TSqliteValue DecodeValue(uint64_t type, const uint8_t* at, uint64_t size)
{
    TSqliteValue value;
    if (type == 0)
        return value;
    if (type == 8 || type == 9)
    {
        value.type = TSqliteValue::kInteger;
        value.integer = type == 9 ? 1 : 0;
    }
    else if (type <= 7)
    {
        uint64_t bits = 0;
        for (uint64_t i = 0; i < size; ++i)
            bits = bits << 8 | at[i];
        if (type == 7)
        {
            value.type = TSqliteValue::kReal;
            std::memcpy(&value.real, &bits, sizeof value.real);
        }
        else
        {
            // Sign-extended from the stored width.
            const unsigned unused = unsigned(64 - 8 * size);
            value.type = TSqliteValue::kInteger;
            value.integer = unused ? int64_t(bits << unused) >> unused : int64_t(bits);
        }
    }
    else
    {
        value.type = type % 2 ? TSqliteValue::kText : TSqliteValue::kBlob;
        value.bytes = std::string_view(reinterpret_cast<const char*>(at), size_t(size));
    }
    return value;
}

// The header of a record's payload, as far as the bytes from start to end hold it: its size fits
// the payload, and the bodies of its serial types fill the payload exactly. Bytes that end
// inside the header check what they hold (the rest of the payload is on overflow pages).
bool HeaderFits(const uint8_t* start, const uint8_t* end, uint64_t payloadSize)
{
    const uint8_t* at = start;
    uint64_t headerSize = 0;
    if (!ReadVarint(at, end, headerSize))
        return at == end && uint64_t(end - start) < payloadSize;
    if (headerSize < uint64_t(at - start) || headerSize > payloadSize)
        return false;
    const bool whole = headerSize <= uint64_t(end - start);
    const uint8_t* headerEnd = whole ? start + headerSize : end;
    uint64_t bodyLeft = payloadSize - headerSize;
    while (at < headerEnd)
    {
        uint64_t type = 0;
        uint64_t size = 0;
        if (!ReadVarint(at, headerEnd, type))
            return !whole;
        if (!SerialSize(type, size) || size > bodyLeft)
            return false;
        bodyLeft -= size;
    }
    return !whole || bodyLeft == 0;
}

bool IsRecord(std::string_view payload)
{
    const auto* start = reinterpret_cast<const uint8_t*>(payload.data());
    return HeaderFits(start, start + payload.size(), payload.size());
}

int TypeClass(const TSqliteValue& value)
{
    switch (value.type)
    {
    case TSqliteValue::kNull: return 0;
    case TSqliteValue::kInteger:
    case TSqliteValue::kReal: return 1;
    case TSqliteValue::kText: return 2;
    default: return 3;
    }
}

int CompareValues(const TSqliteValue& a, const TSqliteValue& b)
{
    const int classA = TypeClass(a);
    const int classB = TypeClass(b);
    if (classA != classB)
        return classA < classB ? -1 : 1;
    if (classA == 0)
        return 0;
    if (classA == 1)
    {
        if (a.type == TSqliteValue::kInteger && b.type == TSqliteValue::kInteger)
            return a.integer < b.integer ? -1 : a.integer > b.integer ? 1 : 0;
        const double x = a.type == TSqliteValue::kInteger ? double(a.integer) : a.real;
        const double y = b.type == TSqliteValue::kInteger ? double(b.integer) : b.real;
        return x < y ? -1 : x > y ? 1 : 0;
    }
    const int order = a.bytes.compare(b.bytes);
    return order < 0 ? -1 : order > 0 ? 1 : 0;
}

// The same key: the same row id and record, read from the same place.
bool SameBound(const std::optional<TSqliteRow>& a, const std::optional<TSqliteRow>& b)
{
    if (!a || !b)
        return !a && !b;
    return a->rowid == b->rowid && a->record.data() == b->record.data() && a->record.size() == b->record.size();
}

} // namespace

TSqliteColumns::TSqliteColumns(std::string_view record)
{
    const auto* start = reinterpret_cast<const uint8_t*>(record.data());
    mHeader = start;
    uint64_t headerSize = 0;
    // A record was checked whole when its cell was read; an empty one has no columns.
    if (!ReadVarint(mHeader, start + record.size(), headerSize))
        headerSize = 0;
    mHeaderEnd = start + headerSize;
    mBody = mHeaderEnd;
}

bool TSqliteColumns::Next(TSqliteValue& value)
{
    uint64_t type = 0;
    uint64_t size = 0;
    if (mHeader >= mHeaderEnd || !ReadVarint(mHeader, mHeaderEnd, type) || !SerialSize(type, size))
        return false;
    value = DecodeValue(type, mBody, size);
    mBody += size;
    return true;
}

bool TSqliteRow::Columns(TSqliteValue* values, size_t count) const
{
    TSqliteColumns columns(record);
    size_t read = 0;
    TSqliteValue extra;
    while (read < count && columns.Next(values[read]))
        ++read;
    return read == count && !columns.Next(extra);
}

int CompareSqliteKeys(const TSqliteRow& a, const TSqliteRow& b, bool index)
{
    if (!index)
        return a.rowid < b.rowid ? -1 : a.rowid > b.rowid ? 1 : 0;
    TSqliteColumns columnsA(a.record);
    TSqliteColumns columnsB(b.record);
    for (;;)
    {
        TSqliteValue valueA;
        TSqliteValue valueB;
        const bool hasA = columnsA.Next(valueA);
        const bool hasB = columnsB.Next(valueB);
        if (!hasA || !hasB)
            return hasA == hasB ? 0 : hasA ? 1 : -1;
        if (const int order = CompareValues(valueA, valueB))
            return order;
    }
}

TSqliteTree TSqliteTree::Unread(bool index)
{
    TSqliteTree tree;
    tree.index = index;
    tree.gaps.emplace_back();
    return tree;
}

namespace {

// The lower bounds of two gaps in key order, an open one first.
bool LowerFirst(const TSqliteKeyGap& a, const TSqliteKeyGap& b, bool index)
{
    if (!b.after)
        return false;
    if (!a.after)
        return true;
    return CompareSqliteKeys(*a.after, *b.after, index) < 0;
}

// The upper bound of b lies past a's (an open one past every key).
bool UpperPast(const TSqliteKeyGap& a, const TSqliteKeyGap& b, bool index)
{
    if (!a.before)
        return false;
    if (!b.before)
        return true;
    return CompareSqliteKeys(*b.before, *a.before, index) > 0;
}

} // namespace

void TSqliteTree::OrderGaps()
{
    std::sort(gaps.begin(), gaps.end(),
              [&](const TSqliteKeyGap& a, const TSqliteKeyGap& b) { return LowerFirst(a, b, index); });
    // Gaps that overlap become one (a table's gap holds its upper key, an index's does not; a
    // gap that only touches the next stays apart, so the bounds keep meaning the same keys).
    std::deque<TSqliteKeyGap> merged;
    for (TSqliteKeyGap& gap : gaps)
    {
        if (!merged.empty())
        {
            TSqliteKeyGap& last = merged.back();
            const bool overlaps = !last.before || !gap.after || CompareSqliteKeys(*gap.after, *last.before, index) < 0;
            if (overlaps)
            {
                if (UpperPast(last, gap, index))
                    last.before = gap.before;
                continue;
            }
        }
        merged.push_back(gap);
    }
    gaps = std::move(merged);
}

bool TSqliteTree::InGap(const TSqliteRow& row) const
{
    // The last gap whose lower bound lies below the key is the only one that may hold it.
    const auto above = std::partition_point(gaps.begin(), gaps.end(), [&](const TSqliteKeyGap& gap) {
        return !gap.after || CompareSqliteKeys(*gap.after, row, index) < 0;
    });
    if (above == gaps.begin())
        return false;
    const TSqliteKeyGap& gap = *(above - 1);
    // A table's child holds the row ids up to its key; an index's child the keys below it.
    const int upper = gap.before ? CompareSqliteKeys(row, *gap.before, index) : -1;
    return upper < 0 || (upper == 0 && !index);
}

struct TSqlitePages::TPage
{
    uint32_t number = 0;
    const uint8_t* bytes = nullptr; // the page's first byte
    uint32_t available = 0;         // its bytes in the file, up to the usable size
    uint32_t headerAt = 0;          // where its b-tree header starts
    uint8_t type = 0;
    int cellCount = 0;
    uint32_t rightChild = 0;

    bool IsLeaf() const { return type == kIndexLeaf || type == kTableLeaf; }
    bool IsIndex() const { return type == kIndexLeaf || type == kIndexInterior; }
    uint32_t CellPointers() const { return headerAt + (IsLeaf() ? 8 : 12); }
    uint32_t CellStart(int cell) const { return Read16(bytes + CellPointers() + 2 * cell); }
};

// Where a cell lies on its page, as its first bytes say.
struct TSqlitePages::TCell
{
    uint32_t start = 0;       // its first byte on the page
    uint32_t end = 0;         // past its last (its local payload and the overflow page's number)
    uint32_t child = 0;       // an interior cell's
    int64_t rowid = 0;        // a table cell's (an interior one's key)
    uint32_t payloadAt = 0;   // where its payload starts on the page
    uint64_t payloadSize = 0; // none on a table's interior page
    uint64_t localSize = 0;   // the payload's part on the page
};

// The cells of one page: a cell's bytes are claimed once it has been read whole, and a cell
// that overlaps a claimed one is refused without being read; a start that did not parse is not
// read again. The cells that do not parse share a budget of a few times the page's size.
class TSqlitePages::TPageCells
{
public:
    // The bits of a depth: an interior page at depth d uses d + 1's while the pages below it
    // are read with theirs; a leaf (below which nothing is read) and a page read on its own use
    // 0's.
    TPageCells(TSqlitePages& pages, const TPage& page, int depth, bool keep)
        : mPages(pages), mPage(page), mBits(pages.mCellBits[size_t(depth)]), mKeep(keep),
          mBudget(kFailedCellsBudget * pages.mUsableSize)
    {
        const size_t words = (size_t(pages.mUsableSize) + 63) / 64;
        mBits.claimed.assign(words, 0);
        mBits.claimedWords.assign((words + 63) / 64, 0);
        mBits.failed.assign(words, 0);
    }

    // Cell i's row and child (0 on a leaf); the overflow pages of a row read are added to
    // overflow. False for a cell that is no whole record.
    bool Read(int cell, TSqliteRow& row, uint32_t& child, std::vector<uint32_t>& overflow)
    {
        row = TSqliteRow();
        child = 0;
        const uint32_t start = mPage.CellStart(cell);
        if (IsSet(mBits.failed, start))
            return false;
        TCell found;
        if (!mPages.LocateCell(mPage, cell, found))
        {
            Set(mBits.failed, start);
            return false;
        }
        if (Overlaps(found.start, found.end))
            return false;
        if (mPage.type != kTableInterior)
        {
            const uint64_t cost = found.end - found.start;
            if (cost > mBudget)
                return false;
            if (!mPages.ReadRecord(mPage.bytes + found.payloadAt, found, mKeep, row.record, overflow))
            {
                Set(mBits.failed, start);
                mBudget -= cost;
                return false;
            }
        }
        row.rowid = found.rowid;
        child = found.child;
        Claim(found.start, found.end);
        return true;
    }

private:
    static bool IsSet(const std::vector<uint64_t>& bits, uint32_t at) { return bits[at / 64] >> (at % 64) & 1; }
    static void Set(std::vector<uint64_t>& bits, uint32_t at) { bits[at / 64] |= uint64_t(1) << (at % 64); }

    // Any byte of [start, end) claimed: words without a claimed byte are passed 64 at a time.
    bool Overlaps(uint32_t start, uint32_t end) const
    {
        uint32_t at = start;
        while (at < end)
        {
            const uint32_t word = at / 64;
            if (at % 64 == 0 && word % 64 == 0 && end - at >= 64 * 64 && mBits.claimedWords[word / 64] == 0)
            {
                at += 64 * 64;
                continue;
            }
            if (at % 64 == 0 && end - at >= 64)
            {
                if (mBits.claimed[word] != 0)
                    return true;
                at += 64;
                continue;
            }
            if (IsSet(mBits.claimed, at))
                return true;
            ++at;
        }
        return false;
    }

    void Claim(uint32_t start, uint32_t end)
    {
        for (uint32_t at = start; at < end; ++at)
        {
            Set(mBits.claimed, at);
            Set(mBits.claimedWords, at / 64);
        }
    }

    TSqlitePages& mPages;
    const TPage& mPage;
    TCellBits& mBits;
    const bool mKeep;
    uint64_t mBudget;
};

namespace {

// How much of a payload of the size a page keeps (the rest continues on overflow pages).
uint64_t LocalPayload(uint64_t size, uint64_t usable, bool index)
{
    const uint64_t maxLocal = index ? (usable - 12) * 64 / 255 - 23 : usable - 35;
    if (size <= maxLocal)
        return size;
    const uint64_t minLocal = (usable - 12) * 32 / 255 - 23;
    const uint64_t surplus = minLocal + (size - minLocal) % (usable - 4);
    return surplus <= maxLocal ? surplus : minLocal;
}

} // namespace

TSqlitePages::TSqlitePages(std::vector<uint8_t> file) : mFile(std::move(file))
{
    mCellBits.resize(size_t(kMaxTreeDepth) + 2);
    // The sizes that fit the pages best; the header's win unless damage to the header itself
    // makes them fit fewer pages (its page size overwritten, the magic text intact).
    const int foundSound = FindPageSize();
    if (mFile.size() >= kHeaderSize && std::memcmp(mFile.data(), kHeaderMagic, sizeof kHeaderMagic) == 0)
    {
        const uint32_t stored = Read16(&mFile[16]);
        const uint32_t pageSize = stored == 1 ? kMaxPageSize : stored;
        const uint32_t reserved = mFile[20];
        if (pageSize >= kMinPageSize && pageSize <= kMaxPageSize && (pageSize & (pageSize - 1)) == 0 &&
            pageSize - reserved >= kMinUsableSize)
        {
            const uint32_t found = mPageSize;
            SetSizes(pageSize, pageSize - reserved);
            mHasHeader = CountSoundPages() >= foundSound;
            if (!mHasHeader)
                SetSizes(found, found);
        }
    }
    if (mPageSize == 0)
        return;
    mClaimed.assign(size_t(mPageCount) + 1, false);
    mOverflowSpent.assign(size_t(mPageCount) + 1, false);
}

TSqlitePages::~TSqlitePages() = default;

void TSqlitePages::SetSizes(uint32_t pageSize, uint32_t usableSize)
{
    mPageSize = pageSize;
    mUsableSize = usableSize;
    // A page cut short counts: the cells it still holds whole are read.
    mPageCount = pageSize ? uint32_t(std::min<size_t>((mFile.size() + pageSize - 1) / pageSize, UINT32_MAX)) : 0;
}

const uint8_t* TSqlitePages::PageBytes(uint32_t number) const
{
    return mFile.data() + size_t(number - 1) * mPageSize;
}

uint32_t TSqlitePages::BytesOfPage(uint32_t number) const
{
    const size_t start = size_t(number - 1) * mPageSize;
    return uint32_t(std::min<size_t>(mUsableSize, mFile.size() - start));
}

bool TSqlitePages::ReadPage(uint32_t number, TPage& page) const
{
    if (number < 1 || number > mPageCount)
        return false;
    page.number = number;
    page.bytes = PageBytes(number);
    page.available = BytesOfPage(number);
    page.headerAt = number == 1 ? kHeaderSize : 0;
    if (page.headerAt + 12 > page.available)
        return false;
    page.type = page.bytes[page.headerAt];
    if (page.type != kIndexInterior && page.type != kTableInterior && page.type != kIndexLeaf &&
        page.type != kTableLeaf)
        return false;
    page.cellCount = int(Read16(page.bytes + page.headerAt + 3));
    page.rightChild = page.IsLeaf() ? 0 : Read32(page.bytes + page.headerAt + 8);
    // The cell pointers must all be there; the cells they name may have been cut off.
    const uint32_t pointersEnd = page.CellPointers() + 2 * uint32_t(page.cellCount);
    if (pointersEnd > page.available)
        return false;
    for (int i = 0; i < page.cellCount; ++i)
    {
        const uint32_t cell = page.CellStart(i);
        if (cell < pointersEnd || cell >= mUsableSize)
            return false;
    }
    return true;
}

bool TSqlitePages::LocateCell(const TPage& page, int cell, TCell& found) const
{
    const uint8_t* end = page.bytes + page.available;
    found.start = page.CellStart(cell);
    const uint8_t* at = page.bytes + found.start;
    if (at >= end)
        return false;
    if (!page.IsLeaf())
    {
        if (end - at < 4)
            return false;
        found.child = Read32(at);
        at += 4;
    }
    uint64_t value = 0;
    if (page.type == kTableInterior)
    {
        if (!ReadVarint(at, end, value))
            return false;
        found.rowid = int64_t(value);
        found.end = uint32_t(at - page.bytes);
        return true;
    }
    if (!ReadVarint(at, end, found.payloadSize))
        return false;
    if (page.type == kTableLeaf)
    {
        if (!ReadVarint(at, end, value))
            return false;
        found.rowid = int64_t(value);
    }
    // No payload is larger than the file that holds it.
    if (found.payloadSize > mFile.size())
        return false;
    found.payloadAt = uint32_t(at - page.bytes);
    found.localSize = LocalPayload(found.payloadSize, mUsableSize, page.IsIndex());
    const uint64_t cellEnd = found.payloadAt + found.localSize + (found.localSize < found.payloadSize ? 4 : 0);
    if (cellEnd > page.available)
        return false;
    found.end = uint32_t(cellEnd);
    return true;
}

bool TSqlitePages::WalkOverflow(uint32_t next, uint64_t remaining, std::vector<uint32_t>& chain)
{
    // A chain of overflow pages each holding usable - 4 bytes, each page read once a file.
    while (remaining > 0)
    {
        if (next < 2 || next > mPageCount || mOverflowSpent[next])
            return false;
        mOverflowSpent[next] = true;
        const uint64_t take = std::min<uint64_t>(remaining, mUsableSize - 4);
        if (BytesOfPage(next) < 4 + take)
            return false;
        chain.push_back(next);
        next = Read32(PageBytes(next));
        remaining -= take;
    }
    return true;
}

bool TSqlitePages::ReadRecord(const uint8_t* local, const TCell& cell, bool keep, std::string_view& record,
                              std::vector<uint32_t>& overflow)
{
    const auto* localText = reinterpret_cast<const char*>(local);
    if (cell.localSize == cell.payloadSize)
    {
        record = std::string_view(localText, size_t(cell.localSize));
        return IsRecord(record);
    }
    // The header's start is on the page: a cell that is no record spends no overflow page.
    std::vector<uint32_t> chain;
    if (!HeaderFits(local, local + cell.localSize, cell.payloadSize) ||
        !WalkOverflow(Read32(local + cell.localSize), cell.payloadSize - cell.localSize, chain))
        return false;
    std::string kept;
    std::string& payload = keep ? kept : mScratch;
    payload.clear();
    payload.reserve(size_t(cell.payloadSize));
    payload.append(localText, size_t(cell.localSize));
    for (const uint32_t page : chain)
    {
        const size_t take = std::min<size_t>(size_t(cell.payloadSize) - payload.size(), mUsableSize - 4);
        payload.append(reinterpret_cast<const char*>(PageBytes(page) + 4), take);
    }
    if (!IsRecord(payload))
        return false;
    overflow.insert(overflow.end(), chain.begin(), chain.end());
    if (keep)
        mRecords.push_back(std::move(kept));
    record = keep ? std::string_view(mRecords.back()) : std::string_view();
    return true;
}

template <class TRows>
void TSqlitePages::ReadRows(const TPage& page, TRows& rows, int& brokenCells, std::vector<uint32_t>& overflow)
{
    // A table's interior cells are only keys; an index's are rows.
    if (page.type == kTableInterior)
        return;
    TPageCells cells(*this, page, 0, true);
    for (int i = 0; i < page.cellCount; ++i)
    {
        TSqliteRow row;
        uint32_t child = 0;
        if (cells.Read(i, row, child, overflow))
            rows.push_back(row);
        else
            ++brokenCells;
    }
}

TSqliteTree TSqlitePages::ReadTree(uint32_t root, bool index)
{
    TSqliteTree tree;
    tree.index = index;
    if (mPageSize == 0)
        return tree;
    Walk(root, index, std::nullopt, std::nullopt, 0, tree);
    tree.OrderGaps();
    return tree;
}

void TSqlitePages::Walk(uint32_t number, bool index, const std::optional<TSqliteRow>& after,
                        const std::optional<TSqliteRow>& before, int depth, TSqliteTree& tree)
{
    TPage page;
    // Claimed first: a page is checked once, however many cells name it.
    const bool claimed = number >= 1 && number <= mPageCount && mClaimed[number];
    if (depth > kMaxTreeDepth || claimed || !ReadPage(number, page) || page.IsIndex() != index)
    {
        // Unreadable cells in a row leave the same gap again: it is kept once.
        const bool again = !tree.gaps.empty() && SameBound(tree.gaps.back().after, after) &&
                           SameBound(tree.gaps.back().before, before);
        if (!again)
            tree.gaps.push_back({after, before});
        return;
    }
    mClaimed[number] = true;
    std::vector<uint32_t> overflow;
    if (page.IsLeaf())
    {
        ReadRows(page, tree.rows, tree.brokenCells, overflow);
    }
    else
    {
        // Child i holds the keys between cell i - 1 and cell i; the right child those after
        // the last cell. The pages below use the next depth's bits.
        TPageCells cells(*this, page, depth + 1, true);
        std::optional<TSqliteRow> lower = after;
        for (int i = 0; i < page.cellCount; ++i)
        {
            TSqliteRow key;
            uint32_t child = 0;
            const bool whole = cells.Read(i, key, child, overflow);
            if (index && whole)
                tree.rows.push_back(key);
            if (index && !whole)
                ++tree.brokenCells;
            // A key that could not be read bounds nothing: the child's keys reach up to the
            // next readable one.
            const std::optional<TSqliteRow> upper = whole ? std::optional<TSqliteRow>(key) : before;
            Walk(child, index, lower, upper, depth + 1, tree);
            if (whole)
                lower = upper;
        }
        Walk(page.rightChild, index, lower, before, depth + 1, tree);
    }
    for (const uint32_t spent : overflow)
        mClaimed[spent] = true;
}

std::vector<TSqliteLostPage> TSqlitePages::UnreachedPages()
{
    std::vector<TSqliteLostPage> lost;
    if (mPageSize == 0)
        return lost;
    const std::vector<bool> free = FreePages();
    for (uint32_t number = 1; number <= mPageCount; ++number)
    {
        TPage page;
        if (mClaimed[number] || free[number] || !ReadPage(number, page))
            continue;
        TSqliteLostPage found;
        found.number = number;
        found.index = page.IsIndex();
        found.rows.reserve(page.IsLeaf() || found.index ? size_t(page.cellCount) : 0);
        std::vector<uint32_t> overflow;
        ReadRows(page, found.rows, found.brokenCells, overflow);
        if (!found.rows.empty() || found.brokenCells > 0)
            lost.push_back(std::move(found));
    }
    return lost;
}

std::vector<bool> TSqlitePages::FreePages() const
{
    std::vector<bool> free(size_t(mPageCount) + 1, false);
    if (!mHasHeader)
        return free;
    // Trunk pages: the next trunk, a count, then the free leaf pages. A loop, a count past the
    // page or a trunk that a tree reached (the list is damaged there) ends the list; a leaf that
    // a tree reached is no free page.
    uint32_t trunk = Read32(&mFile[32]);
    const uint32_t leavesPerTrunk = mUsableSize / 4 - 2;
    while (trunk >= 2 && trunk <= mPageCount && !free[trunk] && !mClaimed[trunk] && BytesOfPage(trunk) >= 8)
    {
        free[trunk] = true;
        const uint8_t* page = PageBytes(trunk);
        const uint32_t leaves = std::min({Read32(page + 4), leavesPerTrunk, (BytesOfPage(trunk) - 8) / 4});
        for (uint32_t i = 0; i < leaves; ++i)
        {
            const uint32_t leaf = Read32(page + 8 + 4 * i);
            if (leaf >= 2 && leaf <= mPageCount && !mClaimed[leaf])
                free[leaf] = true;
        }
        trunk = Read32(page);
    }
    return free;
}

int TSqlitePages::CountSoundPages()
{
    int sound = 0;
    std::vector<uint32_t> overflow;
    mOverflowSpent.assign(size_t(mPageCount) + 1, false);
    for (uint32_t number = 1; number <= mPageCount; ++number)
    {
        TPage page;
        if (!ReadPage(number, page))
            continue;
        bool whole = true;
        TPageCells cells(*this, page, 0, false);
        for (int i = 0; i < page.cellCount && whole; ++i)
        {
            TSqliteRow row;
            uint32_t child = 0;
            overflow.clear();
            whole = cells.Read(i, row, child, overflow) && (child == 0 || (child >= 2 && child <= mPageCount));
        }
        if (whole && page.cellCount > 0)
            ++sound;
    }
    return sound;
}

int TSqlitePages::FindPageSize()
{
    uint32_t best = 0;
    int bestSound = 0;
    for (uint32_t size = kMinPageSize; size <= kMaxPageSize; size *= 2)
    {
        SetSizes(size, size);
        const int sound = CountSoundPages();
        if (sound > bestSound)
        {
            best = size;
            bestSound = sound;
        }
    }
    SetSizes(best, best);
    return bestSound;
}

} // namespace VT51
