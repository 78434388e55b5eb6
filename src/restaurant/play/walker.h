// TLRWalker: the shared walking (toolkit/walker.h) on the walk grid of the level being played,
// as the heroine and her apprentice of worlds 2 to 6 use it.
#pragma once

#include "toolkit/walker.h"

class TLRWalker : public TWalker
{
public:
    // Fills the walk grid from the path element of the level being played.
    void LoadGrid();
};
