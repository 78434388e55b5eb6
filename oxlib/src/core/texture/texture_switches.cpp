/*
 * Answers texture configuration switches from atomic slots, each filled with 0 or 1 by ReadOnce at
 * its first use and set back to unread by Reset.
 */
#include "core/texture/texture_switches.h"

#include "ox/platform.h"

#include <atomic>

namespace VT51::oxTextureSwitches {
namespace {

constexpr int kUnread = -1;
std::atomic<int> sFixDrawSprite{kUnread};
std::atomic<int> sSoftwareCulling{kUnread};

bool ReadOnce(std::atomic<int>& slot, const char* key)
{
    int value = slot.load(std::memory_order_acquire);
    // Threads arriving together may each read the configuration; the slot is a single atomic
    // value, so no lock is needed.
    if (value == kUnread)
    {
        value = TPlatform::IsEnabled(key) ? 1 : 0;
        slot.store(value, std::memory_order_release);
    }
    return value != 0;
}

} // namespace

bool FixDrawSprite()
{
    return ReadOnce(sFixDrawSprite, TPlatform::kFixDrawSprite);
}

bool SoftwareCulling()
{
    return ReadOnce(sSoftwareCulling, TPlatform::kSoftwareTextureCulling);
}

void Reset()
{
    sFixDrawSprite.store(kUnread, std::memory_order_release);
    sSoftwareCulling.store(kUnread, std::memory_order_release);
}

} // namespace VT51::oxTextureSwitches
