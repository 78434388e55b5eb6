/*
 * Packs image rectangles into one page by cutting the page into a binary tree of regions. Images
 * are tried from the largest sort key down, and each goes down the tree from the root, cutting
 * free leaves until one has exactly its size, upright or turned. The leaf's rectangle and the turn
 * are written into the image's own record, so the records are input and output at once. Images
 * that find no leaf keep their rectangles.
 */
#include "core/atlas/packrects_region.h"

#include <algorithm>
#include <cstdint>

namespace VT51 {
namespace {

struct TSortKey
{
    uint32_t major;
    uint32_t minor;
};

// Sizes are compared as unsigned numbers, so a malformed (negative) size never fits anywhere.
uint32_t Width(const TImageInfo& image)
{
    return uint32_t(image.mRect.right - image.mRect.left);
}
uint32_t Height(const TImageInfo& image)
{
    return uint32_t(image.mRect.bottom - image.mRect.top);
}

TSortKey KeyOf(const TImageInfo& image)
{
    const uint32_t w = Width(image), h = Height(image);
    // Without turning, the height leads: a fixed 100x20 image gets {20, 100} and sorts below a
    // turnable 30x30 one.
    if (image.mNoRotate)
        return {h, w};
    return {std::max(w, h), std::min(w, h)};
}

} // namespace

bool sortLargestDim(const TImageInfo* a, const TImageInfo* b)
{
    const TSortKey ka = KeyOf(*a), kb = KeyOf(*b);
    return ka.major < kb.major || (ka.major == kb.major && ka.minor < kb.minor);
}

void TRegion::Take(TImageInfo* image, bool rotated)
{
    mImage = image;
    // The image's size is lost here: a 30x50 image taken turned is left with a 50x30 rectangle.
    image->mRect = mRect;
    image->mRotated = rotated;
}

void TRegion::Cut(bool vertical, int32_t at)
{
    const TRect& r = mRect;
    if (vertical)
    {
        mFirst = std::make_unique<TRegion>(TRect(r.left, r.top, r.left + at, r.bottom));
        // The gap comes out of the second child: a width of 100 cut at 50 gives 0 to 50 and 51 to
        // 100.
        mSecond = std::make_unique<TRegion>(TRect(r.left + at + 1, r.top, r.right, r.bottom));
    }
    else
    {
        mFirst = std::make_unique<TRegion>(TRect(r.left, r.top, r.right, r.top + at));
        mSecond = std::make_unique<TRegion>(TRect(r.left, r.top + at + 1, r.right, r.bottom));
    }
}

TRegion* TRegion::InsertImage(TImageInfo* image)
{
    const uint32_t w = Width(*image), h = Height(*image);
    const TSortKey key = KeyOf(*image);
    const bool mayTurn = !image->mNoRotate;

    TRegion* region = this;
    for (;;)
    {
        const uint32_t W = uint32_t(region->mRect.right - region->mRect.left);
        const uint32_t H = uint32_t(region->mRect.bottom - region->mRect.top);

        // For a turnable image only the longer side is tested here; the shorter one is tested at
        // the strip cut below.
        if (mayTurn ? (key.major > W && key.major > H) : (h > H || w > W))
            return nullptr;

        // Cut sets both children together, so the first alone tells a cut region from a leaf.
        if (region->mFirst)
        {
            if (TRegion* taken = region->mFirst->InsertImage(image))
                return taken;
            region = region->mSecond.get();
            continue;
        }
        if (region->mImage)
            return nullptr;

        if (w == W && h == H)
        {
            region->Take(image, false);
            return region;
        }

        bool vertical;
        uint32_t at;
        if (!mayTurn)
        {
            // Cut off the side with the most room to spare.
            vertical = W - w > H - h;
            at = vertical ? w : h;
        }
        else
        {
            if (w == H && h == W)
            {
                region->Take(image, true);
                return region;
            }
            // A turnable 30x50 image in a 100x100 leaf is cut to 50x100 first, then here to 50x30,
            // which it takes turned.
            if (W == key.major || H == key.major)
            {
                // The longer side matches a side of the leaf: cut a strip of the shorter side's
                // width along it.
                at = key.minor;
                vertical = W != key.major;
            }
            else
            {
                // Cut across the side that the longer side fills more than 60 % of, else across
                // the leaf's longer side.
                at = key.major;
                if (key.major < W && key.major > 6 * W / 10)
                    vertical = true;
                else if (key.major < H && key.major > 6 * H / 10)
                    vertical = false;
                else
                    vertical = !(W < H);
            }
            // Only the shorter side's strip can fail this test; the leaf is then left uncut.
            if (vertical ? W < at : H < at)
                return nullptr;
        }
        region->Cut(vertical, int32_t(at));
        region = region->mFirst.get();
    }
}

void TRegion::FillRects(std::vector<TImageInfo*>& images) const
{
    if (mImage)
        images.push_back(mImage);
    if (mFirst)
        mFirst->FillRects(images);
    if (mSecond)
        mSecond->FillRects(images);
}

int oxPackRects(const TRect& page, std::vector<TImageInfo*>* images)
{
    if (!images)
        return 0;
    TRegion root(page);
    std::vector<TImageInfo*> sorted(*images);
    std::stable_sort(sorted.begin(), sorted.end(), sortLargestDim);

    std::vector<TImageInfo*> leftovers;
    // Walking the ascending order backwards takes the largest first and, among equal keys, the
    // later one in the list.
    for (auto it = sorted.rbegin(); it != sorted.rend(); ++it)
    {
        if (!*it)
            continue;
        if (!root.InsertImage(*it))
            leftovers.push_back(*it);
    }

    images->clear();
    root.FillRects(*images);
    const int placed = int(images->size());
    // The returned count marks where the placed images end and the leftovers begin.
    images->insert(images->end(), leftovers.begin(), leftovers.end());
    return placed;
}

} // namespace VT51
