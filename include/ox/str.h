// The engine's text type: UTF-8 held through one pointer to a shared, reference-counted buffer.
// Copies share the buffer (one atomic increment); every change first gives the string a private
// buffer. Positions and counts are in characters (code points); a negative position counts from
// the end. A string without buffer is valid everywhere and behaves as an empty text.
#pragma once

#include <atomic>
#include <cstdarg>
#include <cstddef>
#include <cstdint>
#include <functional>

namespace VT51 {

// Shared text buffer. The text bytes live in the same allocation, right after this header.
// Copies on several threads may read one buffer at once: the character information and the
// position cache are atomics that every reader computes to the same values (relaxed order is
// enough), and the byte count never changes while the buffer is shared.
struct TStringData
{
    std::atomic<int32_t> mRefCount;
    // Character information: -1 until counted; else the character count in the low 29 bits,
    // kAsciiBit when every byte is below 0x80, kWellFormedBit when every character decodes
    // (minimal form, no zero byte inside the byte count).
    mutable std::atomic<int32_t> mCharInfo;
    int32_t mLengthB;                           // bytes without the terminator, always exact
    uint32_t mCapacity;                         // bytes allocated for the text, terminator included
    mutable std::atomic<uint64_t> mOffsetCache; // last translated position: index << 32 | byte offset

    static constexpr int32_t kUnknownInfo = -1;
    static constexpr int32_t kCountMask = (1 << 29) - 1;
    static constexpr int32_t kAsciiBit = 1 << 29;
    static constexpr int32_t kWellFormedBit = 1 << 30;

    char* Text() { return reinterpret_cast<char*>(this + 1); }
    const char* Text() const { return reinterpret_cast<const char*>(this + 1); }

    // A buffer of the given capacity (at least 4) holding an empty text, reference count 1.
    static TStringData* Create(uint32_t capacity);
    // A buffer holding a copy of n bytes plus a terminator, with room for capacity bytes.
    static TStringData* Create(const char* bytes, int32_t n, uint32_t capacity);
    static void Destroy(TStringData* data);

    void AddRef() { mRefCount.fetch_add(1, std::memory_order_relaxed); }
    void RemoveRef()
    {
        if (mRefCount.fetch_sub(1, std::memory_order_acq_rel) == 1)
            Destroy(this);
    }
    bool IsShared() const { return mRefCount.load(std::memory_order_acquire) != 1; }

    // Character information, counted on first use.
    int32_t GetCharInfo() const;
    int32_t GetLength_U() const { return GetCharInfo() & kCountMask; }
    int32_t GetLength_B() const { return mLengthB; }
    void SetCharInfo(int32_t info) { mCharInfo.store(info, std::memory_order_relaxed); }
    void DirtyLength_U() { SetCharInfo(kUnknownInfo); }
    void set_length_b(int32_t n) { mLengthB = n; }
    // Byte offset of character position u, through the position cache; the byte count for
    // positions at or beyond the end.
    uint32_t GetBfromU(uint32_t u) const;
    // Forget the cached position when a change at character c lies before it.
    void DirtyOffset(uint32_t c);
};

class str
{
public:
    // Search and edit flags; a flag counts as set when all its bits are present.
    enum EStrFlags : uint32_t
    {
        kNone = 0,
        kIgnoreCase = 1, // ASCII letters compare without regard to case
        kAll = 2,        // every match (replace only)
        kReverse = 4,    // search backward
        kEndOfMatch = 8, // answer the position just after the match
        kAnchored = 16,  // try only the start position
    };

    class StrFlag
    {
    public:
        StrFlag(EStrFlags a = kNone, EStrFlags b = kNone, EStrFlags c = kNone, EStrFlags d = kNone, EStrFlags e = kNone)
            : mFlags(uint32_t(a) | uint32_t(b) | uint32_t(c) | uint32_t(d) | uint32_t(e))
        {
        }
        StrFlag(uint32_t raw) : mFlags(raw) {}
        // Raw word form: the first argument is ignored.
        StrFlag(int, uint32_t raw) : mFlags(raw) {}

        bool IsSet(EStrFlags flag) const { return (mFlags & flag) == flag; }
        uint32_t GetFlags() const { return mFlags; }

    private:
        uint32_t mFlags;
    };

    // Number base of to_uint: the values are the bases themselves.
    enum ERadix : int
    {
        kBinary = 2,
        kOctal = 8,
        kDecimal = 10,
        kHexadecimal = 16,
    };

    // Natural start of a search: the first character forward, the last one backward.
    static constexpr int kDefaultStart = -100000000;

    // --- construction, assignment, release ---
    str() noexcept : mData(nullptr) {}
    str(const char* text);
    str(const char* bytes, int count);
    explicit str(uint32_t codepoint);
    str(const str& other) noexcept : mData(other.mData)
    {
        if (mData)
            mData->AddRef();
    }
    str(str&& other) noexcept : mData(other.mData) { other.mData = nullptr; }
    ~str() { RemoveRef(); }

    str& operator=(const str& other) noexcept
    {
        if (other.mData != mData)
        {
            if (other.mData)
                other.mData->AddRef();
            RemoveRef();
            mData = other.mData;
        }
        return *this;
    }
    str& operator=(str&& other) noexcept
    {
        if (this != &other)
        {
            RemoveRef();
            mData = other.mData;
            other.mData = nullptr;
        }
        return *this;
    }
    str& operator=(const char* text);
    void assign(const char* bytes, int count);
    // A text of count copies of one byte.
    static str dupchar(int count, char byte);

    // --- queries ---
    const char* get_utf8() const { return mData ? mData->Text() : sEmptyText; }
    bool empty() const { return !mData || mData->Text()[0] == 0; }
    int length_u() const { return mData ? mData->GetLength_U() : 0; }
    int bytes() const { return mData ? mData->GetLength_B() : 0; }
    // Code point at a character position; 0 beyond the end or for an ill-formed sequence.
    uint32_t operator[](int pos) const;
    bool is_ascii() const;
    // Pointer to the first byte of the character at pos (clamped to the text).
    const char* GetPfromU(int pos) const;
    int absolutepos(int pos) const;
    int absolutestart(int pos, StrFlag flags) const;

    // --- conversions reading from a character position ---
    int to_int(int pos = 0) const;
    float to_float(int pos = 0) const;
    unsigned long to_uint(int pos = 0, ERadix radix = kDecimal) const;

    // --- comparison ---
    // Sign of the first differing byte taken unsigned (ASCII-folded with kIgnoreCase); 0 when equal.
    int compare(const str& other, StrFlag flags = StrFlag()) const;

    // --- search: character positions, -1 when not found ---
    int find(uint32_t codepoint, StrFlag flags = StrFlag(), int start = kDefaultStart) const;
    int find(const str& needle, StrFlag flags = StrFlag(), int start = kDefaultStart) const;
    int find_first_of(const str& set, int start = 0) const;
    int find_first_not_of(const str& set, int start = 0) const;

    // --- editing and building ---
    str& operator+=(const str& other);
    str& operator+=(const char* text);
    str& operator+=(uint32_t codepoint);
    str& append(const char* bytes, int count);
    str operator+(uint32_t codepoint) const;
    friend str operator+(const str& a, const str& b);
    friend str operator+(const str& a, const char* b);
    friend str operator+(const char* a, const str& b);
    void insert(int pos, const str& text);
    void erase(int pos, int count = -1);
    str& replace(const str& needle, const str& replacement, StrFlag flags = StrFlag(), int start = kDefaultStart);
    str substr(int pos, int count = -1) const;
    void downcase();
    void reserve(int capacity);
    // Gives the string a buffer no other string shares.
    void unique();

    // printf-style formatting for formats written in code; any result length.
    static str getFormattedUnsafe(const char* format, ...) __attribute__((format(printf, 1, 2)));
    static str getFormattedUnsafeV(const char* format, va_list args) __attribute__((format(printf, 1, 0)));

    // Typed formatting (include/ox/strformat.h): "%%" is a literal percent, "%N%" inserts
    // argument N as text, every other conversion takes the next argument.
    template <typename... Args>
    static str getFormatted(const str& format, const Args&... args);
    template <typename... Args>
    void format(const str& fmt, const Args&... args);

    // --- equality and order (order of compare with no flags) ---
    friend bool operator==(const str& a, const str& b);
    friend bool operator==(const str& a, const char* b);
    friend bool operator<(const str& a, const str& b) { return a.compare(b) < 0; }

    // Hash of the text bytes (equal texts hash equal, whatever their buffers).
    size_t hash() const;

private:
    void RemoveRef()
    {
        if (mData)
        {
            mData->RemoveRef();
            mData = nullptr;
        }
    }
    // Makes the buffer private with room for at least minCapacity bytes (terminator included);
    // grows with a margin when growing is needed, copies only when shared or too small.
    char* MakeWritable(uint32_t minCapacity, bool withMargin);
    int ResolveSearchStart(int start, StrFlag flags) const;

    TStringData* mData;
    static const char sEmptyText[1];
};

} // namespace VT51

template <>
struct std::hash<VT51::str>
{
    size_t operator()(const VT51::str& s) const noexcept { return s.hash(); }
};

#include "ox/strformat.h"
