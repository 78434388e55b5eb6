// Rectangle packing for texture atlas pages: places as many image rectangles as fit into one
// page rectangle, leaving one free pixel between neighbours and turning an image by a quarter
// turn where that helps (unless the image forbids it).
//
// The page is cut by straight cuts into a tree of regions; an image walks down the tree to the
// first free leaf that can be cut to its size. Images are tried largest first (by their longer
// side, then their shorter side).
#pragma once

#include "ox/rect.h"

#include <vector>

namespace VT51 {

// One image to place.
class TImageInfo
{
public:
    TImageInfo() = default;
    TImageInfo(int32_t width, int32_t height, bool noRotate = false) : mRect(0, 0, width, height), mNoRotate(noRotate)
    {
    }
    virtual ~TImageInfo() = default;

    // Before packing (0, 0, width, height); after it, the place in the page (right and bottom
    // exclusive), with the turned size when mRotated is set.
    TRect mRect;
    // Set by the packer when the image was placed turned a quarter turn.
    bool mRotated = false;
    // The image must not be turned.
    bool mNoRotate = false;
};

// Packs the images into the page and answers how many were placed. The vector is rewritten:
// the placed images first (in the order of the page's region tree), then those that did not
// fit, in the order they failed. Placed images get their places and rotated flags; the others
// keep their rectangles.
int oxPackRects(const TRect& page, std::vector<TImageInfo*>* images);

// The packer's order: true when a sorts before b (smaller longer side, then smaller shorter
// side; a no-rotate image's sides are taken as height, then width).
bool sortLargestDim(const TImageInfo* a, const TImageInfo* b);

} // namespace VT51
