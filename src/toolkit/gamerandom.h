// The game's own random numbers. The generator keeps the engine generator's fixed default
// seed, so the game draws the same sequence in every run.
#pragma once

#include <cstdint>

#include "ox/random.h"

class TGameRandom
{
public:
    // low + int(r * (high - low + 1)) with r in [0, 1): both ends can come out.
    static int RandRange(int low, int high);
    // low + (high - low) * RandFloat().
    static float RandFloatRange(float low, float high);
    // In [0, 1).
    static float RandFloat();

    // For tests only: the game itself never reseeds.
    static void Seed(uint32_t seed);

private:
    static VT51::TRandom mGenerator;
};

// A seed for an object's own generator (a guest's, a car's, a queue's), drawn from the
// platform's generator; 0 before there is a platform.
uint32_t PlatformSeed();
