// The mix of device state a draw is made under, as far as it selects the driver's drawing code:
// the capabilities on, the bound texture's pixel format and sampling, the texture mode,
// blending, the write masks and the target's pixel format. A software rasteriser builds new
// drawing code the first time it meets a new mix (tens of milliseconds each); TDrawStateMixes
// remembers the mixes drawn, so a warm-up can draw each one before the frames a player sees,
// and tell how many still came first later.
#pragma once

#include <cstddef>
#include <cstdint>
#include <unordered_set>

namespace VT51 {

class TGlStateCache;

// The applied state of a state cache, packed in one number (equal numbers: the same mix).
uint64_t DrawStateMixOf(const TGlStateCache& cache);

class TDrawStateMixes
{
public:
    // Remembers the mix; true when it had not been drawn before.
    bool Note(uint64_t mix);
    bool Contains(uint64_t mix) const { return mSeen.count(mix) != 0; }

    // From here on, mixes seen for the first time are counted as late.
    void MarkWarm() { mWarm = true; }
    bool IsWarm() const { return mWarm; }
    // Mixes first drawn after MarkWarm.
    uint32_t GetLateMixes() const { return mLateMixes; }
    size_t GetMixCount() const { return mSeen.size(); }

private:
    std::unordered_set<uint64_t> mSeen;
    bool mWarm = false;
    uint32_t mLateMixes = 0;
};

} // namespace VT51
