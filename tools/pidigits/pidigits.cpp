// pidigits: writes the fractional part of pi in hexadecimal as the initial state of the block
// cipher, one 32-bit word per line as C++ initialisers:
//   pidigits <out.inc>
// The engine includes the file (core/crypto/pidigits.cpp), so the digits are computed once at
// build time: computed at run time they cost the first encryption of every start ~50-150 ms of
// the main thread. The arithmetic is exact and the cipher's published test vectors confirm
// every word.
//
// The generator is built without the engine library: the engine compiles the file it makes.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <vector>

#include "core/crypto/pidigits.h" // the number of words (the header needs no engine library)

namespace {

using VT51::kPiFractionWords;

// Fixed-point number: limb 0 is the integer part, the others the fraction,
// most significant first. Only division by small integers, addition,
// subtraction and multiplication by small integers are needed.
class TFixedPoint
{
public:
    explicit TFixedPoint(int limbs) : mLimbs(limbs, 0) {}

    void SetInteger(uint32_t value)
    {
        std::fill(mLimbs.begin(), mLimbs.end(), 0);
        mLimbs[0] = value;
        mFirst = 0;
    }

    bool IsZero() const { return mFirst >= static_cast<int>(mLimbs.size()); }

    // this /= divisor (truncating). Leading zero limbs are skipped, which
    // halves the work of a series whose terms shrink steadily.
    void DivideBy(uint32_t divisor)
    {
        uint64_t remainder = 0;
        for (std::size_t i = mFirst; i < mLimbs.size(); ++i)
        {
            const uint64_t current = (remainder << 32) | mLimbs[i];
            mLimbs[i] = static_cast<uint32_t>(current / divisor);
            remainder = current % divisor;
        }
        while (mFirst < static_cast<int>(mLimbs.size()) && mLimbs[mFirst] == 0)
            ++mFirst;
    }

    // result = this / divisor, leaving this unchanged.
    void DivideInto(uint32_t divisor, TFixedPoint& result) const
    {
        uint64_t remainder = 0;
        std::fill(result.mLimbs.begin(), result.mLimbs.begin() + mFirst, 0);
        for (std::size_t i = mFirst; i < mLimbs.size(); ++i)
        {
            const uint64_t current = (remainder << 32) | mLimbs[i];
            result.mLimbs[i] = static_cast<uint32_t>(current / divisor);
            remainder = current % divisor;
        }
        result.mFirst = mFirst;
    }

    void Add(const TFixedPoint& other)
    {
        uint64_t carry = 0;
        for (std::size_t i = mLimbs.size(); i-- > 0;)
        {
            const uint64_t sum = uint64_t(mLimbs[i]) + other.mLimbs[i] + carry;
            mLimbs[i] = static_cast<uint32_t>(sum);
            carry = sum >> 32;
            if (static_cast<int>(i) <= other.mFirst && carry == 0)
                break;
        }
        mFirst = 0;
    }

    void Subtract(const TFixedPoint& other)
    {
        uint64_t borrow = 0;
        for (std::size_t i = mLimbs.size(); i-- > 0;)
        {
            const uint64_t minuend = mLimbs[i];
            const uint64_t subtrahend = uint64_t(other.mLimbs[i]) + borrow;
            mLimbs[i] = static_cast<uint32_t>(minuend - subtrahend);
            borrow = minuend < subtrahend ? 1 : 0;
            if (static_cast<int>(i) <= other.mFirst && borrow == 0)
                break;
        }
        mFirst = 0;
    }

    void MultiplyBy(uint32_t factor)
    {
        uint64_t carry = 0;
        for (std::size_t i = mLimbs.size(); i-- > 0;)
        {
            const uint64_t product = uint64_t(mLimbs[i]) * factor + carry;
            mLimbs[i] = static_cast<uint32_t>(product);
            carry = product >> 32;
        }
        mFirst = 0;
    }

    uint32_t Limb(int index) const { return mLimbs[index]; }

private:
    std::vector<uint32_t> mLimbs;
    int mFirst = 0; // index of the first limb that may be non-zero
};

// arctan(1/m) by its alternating series; every term truncates once, so the
// error stays a few thousand units of the last limb.
TFixedPoint ArcTanInverse(uint32_t m, int limbs)
{
    TFixedPoint sum(limbs), power(limbs), term(limbs);
    power.SetInteger(1);
    power.DivideBy(m);
    sum = power;
    const uint32_t mSquared = m * m;
    for (uint32_t k = 1;; ++k)
    {
        power.DivideBy(mSquared);
        if (power.IsZero())
            break;
        power.DivideInto(2 * k + 1, term);
        if (k & 1)
            sum.Subtract(term);
        else
            sum.Add(term);
    }
    return sum;
}

std::vector<uint32_t> ComputePiFraction()
{
    // Two guard limbs absorb the accumulated truncation error.
    constexpr int kGuardLimbs = 2;
    const int limbs = 1 + kPiFractionWords + kGuardLimbs;

    // pi = 16 arctan(1/5) - 4 arctan(1/239)
    TFixedPoint pi = ArcTanInverse(5, limbs);
    pi.MultiplyBy(4);
    pi.Subtract(ArcTanInverse(239, limbs));
    pi.MultiplyBy(4);

    std::vector<uint32_t> words(kPiFractionWords);
    for (int i = 0; i < kPiFractionWords; ++i)
        words[i] = pi.Limb(i + 1);
    return words;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 2)
    {
        std::fprintf(stderr, "usage: %s <out.inc>\n", argv[0]);
        return 2;
    }
    std::FILE* out = std::fopen(argv[1], "w");
    if (!out)
    {
        std::fprintf(stderr, "pidigits: cannot write %s\n", argv[1]);
        return 1;
    }
    std::fprintf(out, "// Written by tools/pidigits at build time: pi's hexadecimal fraction.\n");
    for (uint32_t word : ComputePiFraction())
        std::fprintf(out, "0x%08Xu,\n", static_cast<unsigned>(word));
    const bool written = std::fclose(out) == 0;
    if (!written)
        std::fprintf(stderr, "pidigits: cannot finish %s\n", argv[1]);
    return written ? 0 : 1;
}
