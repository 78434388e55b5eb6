#include "core/prefs/sqlite_pages.h"

#include <algorithm>
#include <cstring>
#include <iterator>
#include <utility>

namespace VT51 {

namespace {

constexpr uint8_t kHeaderMagic[16] = {'S', 'Q', 'L', 'i', 't', 'e', ' ', 'f', 'o', 'r', 'm', 'a', 't', ' ', '3', 0};
constexpr uint32_t kHeaderSize = 100; // page 1's b-tree starts after the file header
constexpr uint32_t kMinPageSize = 512;
constexpr uint32_t kMaxPageSize = 65536;
constexpr uint32_t kMinUsableSize = 480;
constexpr int kMaxTreeDepth = 64; // far deeper than any tree of 2^32 pages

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
        value.bytes.assign(reinterpret_cast<const char*>(at), size_t(size));
    }
    return value;
}

// A record: its header of serial types, then their bodies filling the payload exactly.
bool ParseRecord(const std::string& payload, std::vector<TSqliteValue>& values)
{
    const auto* start = reinterpret_cast<const uint8_t*>(payload.data());
    const uint8_t* end = start + payload.size();
    const uint8_t* at = start;
    uint64_t headerSize = 0;
    if (!ReadVarint(at, end, headerSize) || headerSize < uint64_t(at - start) || headerSize > payload.size())
        return false;
    const uint8_t* headerEnd = start + headerSize;
    const uint8_t* body = headerEnd;
    values.clear();
    while (at < headerEnd)
    {
        uint64_t type = 0;
        uint64_t size = 0;
        if (!ReadVarint(at, headerEnd, type) || !SerialSize(type, size) || size > uint64_t(end - body))
            return false;
        values.push_back(DecodeValue(type, body, size));
        body += size;
    }
    return at == headerEnd && body == end;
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

} // namespace

int CompareSqliteKeys(const TSqliteRow& a, const TSqliteRow& b, bool index)
{
    if (!index)
        return a.rowid < b.rowid ? -1 : a.rowid > b.rowid ? 1 : 0;
    const size_t common = std::min(a.values.size(), b.values.size());
    for (size_t i = 0; i < common; ++i)
        if (const int order = CompareValues(a.values[i], b.values[i]))
            return order;
    return a.values.size() < b.values.size() ? -1 : a.values.size() > b.values.size() ? 1 : 0;
}

TSqliteTree TSqliteTree::Unread(bool index)
{
    TSqliteTree tree;
    tree.index = index;
    tree.gaps.push_back({});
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
    std::vector<TSqliteKeyGap> merged;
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
        merged.push_back(std::move(gap));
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

bool TSqliteCellSpans::Take(uint32_t start, uint32_t end)
{
    const auto next = mSpans.lower_bound(start);
    if (next != mSpans.end() && next->first < end)
        return false;
    if (next != mSpans.begin() && std::prev(next)->second > start)
        return false;
    mSpans.emplace_hint(next, start, end);
    return true;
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
}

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
        const uint32_t cell = Read16(page.bytes + page.CellPointers() + 2 * i);
        if (cell < pointersEnd || cell >= mUsableSize)
            return false;
    }
    return true;
}

bool TSqlitePages::ReadOverflow(uint32_t next, uint64_t remaining, std::string& payload,
                                std::vector<uint32_t>& overflow) const
{
    // A chain of overflow pages each holding usable - 4 bytes, each page taken once a tree.
    while (remaining > 0)
    {
        if (next < 2 || next > mPageCount || mOverflowTaken[next])
            return false;
        const uint64_t take = std::min<uint64_t>(remaining, mUsableSize - 4);
        if (BytesOfPage(next) < 4 + take)
            return false;
        mOverflowTaken[next] = true;
        const uint8_t* page = PageBytes(next);
        payload.append(reinterpret_cast<const char*>(page + 4), size_t(take));
        overflow.push_back(next);
        next = Read32(page);
        remaining -= take;
    }
    return true;
}

bool TSqlitePages::ReadCell(const TPage& page, int cell, TSqliteRow& row, uint32_t& child,
                            std::vector<uint32_t>& overflow, TSqliteCellSpans& spans) const
{
    const uint8_t* end = page.bytes + page.available;
    const uint32_t start = Read16(page.bytes + page.CellPointers() + 2 * cell);
    const uint8_t* at = page.bytes + start;
    child = 0;
    row.rowid = 0;
    row.values.clear();
    if (at >= end)
        return false;
    if (!page.IsLeaf())
    {
        if (end - at < 4)
            return false;
        child = Read32(at);
        at += 4;
    }
    uint64_t size = 0;
    if (page.type == kTableInterior)
    {
        if (!ReadVarint(at, end, size))
            return false;
        row.rowid = int64_t(size);
        return spans.Take(start, uint32_t(at - page.bytes));
    }
    if (!ReadVarint(at, end, size))
        return false;
    if (page.type == kTableLeaf)
    {
        uint64_t rowid = 0;
        if (!ReadVarint(at, end, rowid))
            return false;
        row.rowid = int64_t(rowid);
    }
    // No payload is larger than the file that holds it.
    if (size > mFile.size())
        return false;
    const uint64_t local = LocalPayload(size, mUsableSize, page.IsIndex());
    const uint64_t cellSize = uint64_t(at - page.bytes) - start + local + (local < size ? 4 : 0);
    if (cellSize > uint64_t(end - (page.bytes + start)) || !spans.Take(start, uint32_t(start + cellSize)))
        return false;
    std::string payload(reinterpret_cast<const char*>(at), size_t(local));
    if (local < size && !ReadOverflow(Read32(at + local), size - local, payload, overflow))
        return false;
    return ParseRecord(payload, row.values);
}

std::vector<TSqliteRow> TSqlitePages::ReadRows(const TPage& page, int& brokenCells,
                                               std::vector<uint32_t>& overflow) const
{
    std::vector<TSqliteRow> rows;
    // A table's interior cells are only keys; an index's are rows.
    if (page.type == kTableInterior)
        return rows;
    TSqliteCellSpans spans;
    for (int i = 0; i < page.cellCount; ++i)
    {
        TSqliteRow row;
        uint32_t child = 0;
        if (ReadCell(page, i, row, child, overflow, spans))
            rows.push_back(std::move(row));
        else
            ++brokenCells;
    }
    return rows;
}

TSqliteTree TSqlitePages::ReadTree(uint32_t root, bool index)
{
    TSqliteTree tree;
    tree.index = index;
    if (mPageSize == 0)
        return tree;
    mOverflowTaken.assign(size_t(mPageCount) + 1, false);
    Walk(root, index, nullptr, nullptr, 0, tree);
    tree.OrderGaps();
    return tree;
}

void TSqlitePages::Walk(uint32_t number, bool index, const TSqliteKey& after, const TSqliteKey& before, int depth,
                        TSqliteTree& tree)
{
    TPage page;
    // Claimed first: a page is checked once, however many cells name it.
    const bool claimed = number >= 1 && number <= mPageCount && mClaimed[number];
    if (depth > kMaxTreeDepth || claimed || !ReadPage(number, page) || page.IsIndex() != index)
    {
        // Unreadable cells in a row leave the same gap again: it is kept once.
        const bool again = !tree.gaps.empty() && tree.gaps.back().after == after && tree.gaps.back().before == before;
        if (!again)
            tree.gaps.push_back({after, before});
        return;
    }
    mClaimed[number] = true;
    std::vector<uint32_t> overflow;
    if (page.IsLeaf())
    {
        std::vector<TSqliteRow> rows = ReadRows(page, tree.brokenCells, overflow);
        std::move(rows.begin(), rows.end(), std::back_inserter(tree.rows));
    }
    else
    {
        // Child i holds the keys between cell i - 1 and cell i; the right child those after
        // the last cell.
        TSqliteCellSpans spans;
        TSqliteKey lower = after;
        for (int i = 0; i < page.cellCount; ++i)
        {
            TSqliteRow key;
            uint32_t child = 0;
            const bool whole = ReadCell(page, i, key, child, overflow, spans);
            if (index && whole)
                tree.rows.push_back(key);
            if (index && !whole)
                ++tree.brokenCells;
            // A key that could not be read bounds nothing: the child's keys reach up to the
            // next readable one.
            TSqliteKey upper = whole ? std::make_shared<const TSqliteRow>(std::move(key)) : before;
            Walk(child, index, lower, upper, depth + 1, tree);
            if (whole)
                lower = std::move(upper);
        }
        Walk(page.rightChild, index, lower, before, depth + 1, tree);
    }
    for (const uint32_t page : overflow)
        mClaimed[page] = true;
}

std::vector<TSqliteLostPage> TSqlitePages::UnreachedPages() const
{
    std::vector<TSqliteLostPage> lost;
    if (mPageSize == 0)
        return lost;
    const std::vector<bool> free = FreePages();
    mOverflowTaken.assign(size_t(mPageCount) + 1, false);
    for (uint32_t number = 1; number <= mPageCount; ++number)
    {
        TPage page;
        if (mClaimed[number] || free[number] || !ReadPage(number, page))
            continue;
        TSqliteLostPage found;
        found.number = number;
        found.index = page.IsIndex();
        std::vector<uint32_t> overflow;
        found.rows = ReadRows(page, found.brokenCells, overflow);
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

int TSqlitePages::CountSoundPages() const
{
    int sound = 0;
    std::vector<uint32_t> overflow;
    mOverflowTaken.assign(size_t(mPageCount) + 1, false);
    for (uint32_t number = 1; number <= mPageCount; ++number)
    {
        TPage page;
        if (!ReadPage(number, page))
            continue;
        int broken = 0;
        TSqliteCellSpans spans;
        for (int i = 0; i < page.cellCount && broken == 0; ++i)
        {
            TSqliteRow row;
            uint32_t child = 0;
            overflow.clear();
            if (!ReadCell(page, i, row, child, overflow, spans) || (child != 0 && (child < 2 || child > mPageCount)))
                ++broken;
        }
        if (broken == 0 && page.cellCount > 0)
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
