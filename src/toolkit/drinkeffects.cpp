#include "toolkit/drinkeffects.h"

#include <numbers>

#include "ox/color.h"
#include "ox/str.h"
#include "toolkit/curveeffects.h"
#include "toolkit/gamerandom.h"

using namespace VT51;

namespace fx {
namespace {

// Frosty white with a touch of blue.
const TColor kParticleColor(0.8f, 0.8f, 1.0f, 1.0f);
constexpr int kParticlePaths = 3; // "config/curves/fx_work_snow1.xml" to "...3.xml"

// The names a working machine's particles take, made once: it emits one every few frames.
const str& FrostTexture()
{
    static const str texture(kFrostParticleTexture);
    return texture;
}

const str& FrostPath(int path)
{
    static const str paths[kParticlePaths] = {str("config/curves/fx_work_snow1.xml"),
                                              str("config/curves/fx_work_snow2.xml"),
                                              str("config/curves/fx_work_snow3.xml")};
    return paths[path - 1];
}

} // namespace

void FrostParticle(const TVec2& at, const TVec2& rangeX, const TVec2& rangeY, int layer)
{
    const float x = TGameRandom::RandFloatRange(rangeX.x, rangeX.y);
    const float y = TGameRandom::RandFloatRange(rangeY.x, rangeY.y);
    const int path = TGameRandom::RandRange(1, kParticlePaths);
    new TVLFXColoredParticle(at + TVec2(x, y), FrostTexture(), FrostPath(path), kParticleColor, layer);
}

void SnowflakeBurst(const TVec2& centre)
{
    for (int flake = 1; flake <= kSnowflakeBurst; ++flake)
        new TVLFXSnowflake(centre, float(flake) * std::numbers::pi_v<float> / 3.0f);
}

} // namespace fx
