/*
 * Compiles the generated words of pi's fraction into a constant table and hands out a pointer to
 * it; compile-time checks pin its length and first word.
 */
#include "core/crypto/pidigits.h"

namespace VT51 {

namespace {

// Computed at build time by tools/pidigits (cmake/PiDigits.cmake).
constexpr uint32_t kPiFraction[] = {
#include "generated/pi_fraction_words.inc"
};

static_assert(sizeof(kPiFraction) / sizeof(kPiFraction[0]) == kPiFractionWords,
              "the generated table holds every word the cipher needs");
static_assert(kPiFraction[0] == 0x243F6A88u, "the generated table starts with pi's first fraction word");

} // namespace

const uint32_t* PiFractionWords()
{
    return kPiFraction;
}

} // namespace VT51
