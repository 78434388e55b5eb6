/*
 * Serves the game's random draws from one shared generator, so every draw moves the sequence on
 * for all callers; PlatformSeed draws from the platform's generator instead.
 */
#include "toolkit/gamerandom.h"

#include "ox/platform.h"

VT51::TRandom TGameRandom::mGenerator;

int TGameRandom::RandRange(int low, int high)
{
    return mGenerator.RandRange(low, high);
}

float TGameRandom::RandFloatRange(float low, float high)
{
    return low + (high - low) * RandFloat();
}

float TGameRandom::RandFloat()
{
    return mGenerator.RandFloat();
}

void TGameRandom::Seed(uint32_t seed)
{
    mGenerator.Seed(seed);
}

uint32_t PlatformSeed()
{
    VT51::TPlatform* platform = VT51::TPlatform::GetInstance();
    return platform ? platform->Rand() : 0u;
}
