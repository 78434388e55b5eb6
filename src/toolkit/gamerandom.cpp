#include "toolkit/gamerandom.h"

#include "ox/platform.h"

VT51::TRandom cRandom::mGenerator;

int cRandom::RandRange(int low, int high)
{
    return mGenerator.RandRange(low, high);
}

float cRandom::RandFloatRange(float low, float high)
{
    return low + (high - low) * RandFloat();
}

float cRandom::RandFloat()
{
    return mGenerator.RandFloat();
}

void cRandom::Seed(uint32_t seed)
{
    mGenerator.Seed(seed);
}

uint32_t PlatformSeed()
{
    VT51::TPlatform* platform = VT51::TPlatform::GetInstance();
    return platform ? platform->Rand() : 0u;
}
