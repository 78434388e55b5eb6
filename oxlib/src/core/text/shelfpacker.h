// TShelfPacker: hands out rectangles of one square page and takes them back, for caches whose
// pieces come and go (rendered texts). The page is cut into horizontal shelves, each as high as
// the first rectangle that opened it (rounded up to a multiple of kHeightStep, so texts of
// similar sizes share shelves); a rectangle goes on the lowest shelf of its height class with a
// free span wide enough, or opens a new shelf below the others. Freed spans are merged with
// their neighbours and reused; a shelf left empty at the bottom of the page is closed again.
// Every rectangle keeps a one-pixel gap to its neighbours, so filtered sampling at its edges
// never reads another rectangle's pixels. Plain data: no device work, no threads.
#pragma once

#include "ox/rect.h"

#include <cstdint>
#include <vector>

namespace VT51 {

class TShelfPacker
{
public:
    static constexpr int32_t kHeightStep = 8;
    static constexpr int32_t kGap = 1;

    explicit TShelfPacker(int32_t side) : mSide(side) {}

    // A free width x height rectangle of the page, or false (nothing changed) when none is left.
    bool Allocate(int32_t width, int32_t height, TRect& rect);
    // Gives back a rectangle that Allocate handed out.
    void Free(const TRect& rect);
    bool IsEmpty() const { return mUsed == 0; }
    int32_t GetSide() const { return mSide; }

private:
    // A free run of columns [left, right) of a shelf.
    struct TSpan
    {
        int32_t left, right;
    };
    struct TShelf
    {
        int32_t top = 0, height = 0;
        std::vector<TSpan> free; // sorted by left, never touching each other
    };

    bool TakeSpan(TShelf& shelf, int32_t width, int32_t& left);
    void CloseEmptyBottomShelves();

    int32_t mSide;
    int32_t mUsed = 0;            // rectangles handed out and not given back
    std::vector<TShelf> mShelves; // top to bottom
};

} // namespace VT51
