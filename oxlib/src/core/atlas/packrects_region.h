// One region of the packer's page tree: a free leaf, a leaf holding an image, or a region cut
// in two children with a one-pixel gap between them.
#pragma once

#include "ox/rectpacker.h"

#include <memory>
#include <vector>

namespace VT51 {

class TRegion
{
public:
    explicit TRegion(const TRect& rect) : mRect(rect) {}

    // Places the image in this subtree (cutting free leaves as needed) and answers the leaf that
    // took it, or null when it does not fit. Cuts made on the way to a failure stay.
    TRegion* InsertImage(TImageInfo* image);
    // Appends the images of the subtree in tree order: own image, first child's, second child's.
    void FillRects(std::vector<TImageInfo*>& images) const;

    const TRect& GetRect() const { return mRect; }

private:
    void Take(TImageInfo* image, bool rotated);
    void Cut(bool vertical, int32_t at);

    TRect mRect;
    std::unique_ptr<TRegion> mFirst;
    std::unique_ptr<TRegion> mSecond;
    TImageInfo* mImage = nullptr; // not owned
};

} // namespace VT51
