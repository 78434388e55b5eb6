/*
 * Hands out one shared tracker, which callers must not delete.
 */
#include "core/render/texturetracker.h"

TTextureTracker* TTextureTracker::GetInstance()
{
    static TNullTextureTracker sTracker;
    return &sTracker;
}
