// Engine string: searches by code point, by text and by character set.
#include "core/foundation/str_text.h"

#include <algorithm>
#include <cstring>
#include <vector>

namespace VT51 {

using oxStrText::FoldAscii;
using oxStrText::StepSize;

// First position to try, or -1 when a forward search starts beyond the text.
int str::ResolveSearchStart(int start, StrFlag flags) const
{
    const int length = length_u();
    // With five characters and a start of 9, absolutestart gives 5: a forward search fails, while
    // a reverse one begins at 4. For an empty text the reverse case yields -1.
    int i = absolutestart(start, flags);
    if (i >= length)
    {
        if (!flags.IsSet(kReverse))
            return -1;
        i = length - 1;
    }
    return i;
}

// Whether the character at p matches. An ill-formed character (it decodes to 0) matches
// nothing, and a search goes on past it.
template <class TTest>
static bool Matches(const char* p, const TTest& test)
{
    const uint32_t c = oxUtf8::to_utf32(p);
    return c != 0 && test(c);
}

// Character position of a byte match found from (position, offset) in well-formed text.
static int PositionOfByte(const TStringData* data, int position, uint32_t offset, const char* found)
{
    // Position and offset must name the same character. In "éab", going from (0, 0) to the 'b' at
    // offset 3 passes "é" and "a", so the answer is 2.
    const int32_t bytes = int32_t(found - (data->Text() + offset));
    if (data->GetCharInfo() & TStringData::kAsciiBit)
        return position + bytes;
    return position + oxStrText::CountWellFormed(data->Text() + offset, bytes);
}

// Returns a character position, or the one just after the match with kEndOfMatch. kAnchored tests
// the starting character alone, and ignoring case affects ASCII letters only.
int str::find(uint32_t codepoint, StrFlag flags, int start) const
{
    if (empty())
        return -1;
    int i = ResolveSearchStart(start, flags);
    if (i < 0)
        return -1;
    const bool ignoreCase = flags.IsSet(kIgnoreCase);
    const int after = flags.IsSet(kEndOfMatch) ? 1 : 0;
    const bool anchored = flags.IsSet(kAnchored);
    // The wanted letter is lowered once here, so the test below has to lower only the characters
    // of the text.
    if (ignoreCase && codepoint < 128)
        codepoint = oxUtf8::to_lower(codepoint);
    auto matches = [&](uint32_t c) {
        return (!ignoreCase || c >= 128) ? c == codepoint : oxUtf8::to_lower(c) == codepoint;
    };
    const char* text = mData->Text();

    if (flags.IsSet(kReverse))
    {
        for (; i >= 0; --i)
        {
            // Each step looks up the character before the cached one, so in well-formed text it
            // moves back by a single character.
            const char* at = text + mData->GetBfromU(uint32_t(i));
            if (*at == 0)
                break;
            if (Matches(at, matches))
                return i + after;
            if (anchored)
                break;
        }
        return -1;
    }

    const uint32_t offset = mData->GetBfromU(uint32_t(i));
    char encoded[4];
    // Code point 0 gets no encoding and falls through to the slow loop, where Matches refuses it
    // and the search answers -1.
    const int encodedSize = codepoint != 0 ? oxUtf8::to_utf8(codepoint, encoded) : 0;
    if (!ignoreCase && !anchored && encodedSize > 0 && (mData->GetCharInfo() & TStringData::kWellFormedBit))
    {
        // Well-formed text: a byte match is a character match (UTF-8 is self-synchronising).
        const size_t rest = size_t(mData->GetLength_B()) - offset;
        const char* found = oxStrText::FindBytes(text + offset, rest, encoded, size_t(encodedSize));
        if (!found)
            return -1;
        return PositionOfByte(mData, i, offset, found) + after;
    }

    const int length = length_u();
    // This loop serves ignored case, anchoring and ill-formed text. Position and offset advance
    // together, one StepSize at a time, the same step ScanInfo counts by.
    for (uint32_t at = offset; i < length && text[at] != 0; ++i)
    {
        if (Matches(text + at, matches))
            return i + after;
        if (anchored)
            break;
        at += uint32_t(StepSize(text + at));
    }
    return -1;
}

int str::find(const str& needle, StrFlag flags, int start) const
{
    if (empty())
        return -1;
    int i = ResolveSearchStart(start, flags);
    if (i < 0)
        return -1;
    // An empty needle matches at the starting position, but only in a text that is not empty, as
    // the earlier test has already answered -1.
    if (needle.empty())
        return i;

    const bool ignoreCase = flags.IsSet(kIgnoreCase);
    const bool anchored = flags.IsSet(kAnchored);
    const int needleLength = needle.length_u();
    const int after = flags.IsSet(kEndOfMatch) ? needleLength : 0;
    str lowered;
    if (ignoreCase)
    {
        lowered = needle;
        // Lowering changes no byte count, so patternBytes may come from the original needle, which
        // copy-on-write leaves untouched.
        lowered.downcase();
    }
    const char* pattern = ignoreCase ? lowered.get_utf8() : needle.get_utf8();
    const uint32_t patternBytes = uint32_t(needle.bytes());
    const char* text = mData->Text();
    const uint32_t textBytes = uint32_t(mData->GetLength_B());

    auto matchesAt = [&](uint32_t at) {
        // The offset never exceeds textBytes, so the subtraction cannot wrap. It also turns down
        // starts too near the end, which a reverse search tries first: "abc" in "abcabc" fails at
        // 5 and 4 before matching at 3.
        if (textBytes - at < patternBytes)
            return false;
        if (!ignoreCase)
            return std::memcmp(text + at, pattern, patternBytes) == 0;
        for (uint32_t k = 0; k < patternBytes; ++k)
        {
            const unsigned char t = static_cast<unsigned char>(text[at + k]);
            // The pattern is already lowered, so only the text's byte needs folding.
            if ((t < 0x80 ? FoldAscii(t) : t) != static_cast<unsigned char>(pattern[k]))
                return false;
        }
        return true;
    };

    if (flags.IsSet(kReverse))
    {
        for (; i >= 0; --i)
        {
            const uint32_t at = mData->GetBfromU(uint32_t(i));
            if (text[at] == 0)
                return -1;
            if (matchesAt(at))
                return i + after;
            if (anchored)
                break;
        }
        return -1;
    }

    const uint32_t offset = mData->GetBfromU(uint32_t(i));
    // A needle that begins with a continuation byte could match in the middle of a character,
    // where no position exists, so it must take the character-by-character loop.
    const bool startsOnLead = !oxStrText::IsContinuation(static_cast<unsigned char>(pattern[0]));
    if (!ignoreCase && !anchored && startsOnLead && (mData->GetCharInfo() & TStringData::kWellFormedBit))
    {
        const char* found = oxStrText::FindBytes(text + offset, textBytes - offset, pattern, patternBytes);
        if (!found)
            return -1;
        return PositionOfByte(mData, i, offset, found) + after;
    }

    // Later positions have too few characters left: with five in the text and two in the needle,
    // the last start is 3. A needle longer than the text makes this negative and the loop does not
    // run.
    const int lastCandidate = length_u() - needleLength;
    for (uint32_t at = offset; i <= lastCandidate; ++i)
    {
        if (text[at] == 0)
            return -1;
        if (matchesAt(at))
            return i + after;
        if (anchored)
            break;
        at += uint32_t(StepSize(text + at));
    }
    return -1;
}

namespace {

// The code points of a search set: a bit table for ASCII sets, a sorted list otherwise.
class TCharSet
{
public:
    // Repeated characters do no harm, since bits are merged and the binary search accepts equal
    // entries.
    explicit TCharSet(const str& set)
    {
        const char* p = set.get_utf8();
        const int count = set.length_u();
        for (int k = 0; k < count && *p; ++k, p += StepSize(p))
        {
            const uint32_t c = oxUtf8::to_utf32(p);
            if (c == 0)
                continue; // an ill-formed character of the set stands for none
            if (c < 128)
                mAscii[c >> 6] |= uint64_t(1) << (c & 63);
            else
                mOthers.push_back(c);
        }
        // Contains uses a binary search, which needs the list in order.
        std::sort(mOthers.begin(), mOthers.end());
    }
    bool Contains(uint32_t c) const
    {
        if (c < 128)
            return (mAscii[c >> 6] >> (c & 63)) & 1;
        return std::binary_search(mOthers.begin(), mOthers.end(), c);
    }

private:
    uint64_t mAscii[2] = {0, 0};
    std::vector<uint32_t> mOthers;
};

} // namespace

// Serves both set searches; wantMember says whether to stop at a character inside the set or
// outside it. Returns -1 when there is none or the start lies at or past the end.
static int FindBySet(const str& text, const str& set, int start, bool wantMember)
{
    if (text.empty())
        return -1;
    int i = text.absolutestart(start, str::StrFlag());
    const int length = text.length_u();
    if (i >= length)
        return -1;
    // No character belongs to an empty set, so the first non-member is the one at the start.
    if (set.empty())
        return wantMember ? -1 : i;
    const TCharSet members(set);
    const char* p = text.GetPfromU(i);
    for (; i < length; ++i)
    {
        // An ill-formed character decodes to 0, which TCharSet never holds, so find_first_of
        // passes over it and find_first_not_of stops there.
        if (members.Contains(oxUtf8::to_utf32(p)) == wantMember)
            return i;
        p += StepSize(p);
    }
    return -1;
}

int str::find_first_of(const str& set, int start) const
{
    return FindBySet(*this, set, start, true);
}

int str::find_first_not_of(const str& set, int start) const
{
    return FindBySet(*this, set, start, false);
}

} // namespace VT51
