#include "core/text/shelfpacker.h"

#include <algorithm>

namespace VT51 {

bool TShelfPacker::TakeSpan(TShelf& shelf, int32_t width, int32_t& left)
{
    // Spans hold the gap after each rectangle: a rectangle of width w takes w + gap columns,
    // except at the page's right edge where no neighbour follows.
    for (auto it = shelf.free.begin(); it != shelf.free.end(); ++it)
    {
        const int32_t room = it->right - it->left;
        const int32_t need = it->right == mSide ? width : width + kGap;
        if (room < need)
            continue;
        left = it->left;
        it->left += std::min(room, width + kGap);
        if (it->left >= it->right)
            shelf.free.erase(it);
        return true;
    }
    return false;
}

bool TShelfPacker::Allocate(int32_t width, int32_t height, TRect& rect)
{
    if (width <= 0 || height <= 0 || width > mSide || height > mSide)
        return false;
    const int32_t shelfHeight = std::min(mSide, (height + kHeightStep - 1) / kHeightStep * kHeightStep);
    int32_t left = 0;
    for (TShelf& shelf : mShelves)
    {
        if (shelf.height == shelfHeight && TakeSpan(shelf, width, left))
        {
            rect = TRect(left, shelf.top, left + width, shelf.top + height);
            ++mUsed;
            return true;
        }
    }
    const int32_t top = mShelves.empty() ? 0 : mShelves.back().top + mShelves.back().height + kGap;
    if (top + shelfHeight > mSide)
        return false;
    TShelf shelf;
    shelf.top = top;
    shelf.height = shelfHeight;
    shelf.free.push_back(TSpan{0, mSide});
    TakeSpan(shelf, width, left);
    mShelves.push_back(std::move(shelf));
    rect = TRect(left, top, left + width, top + height);
    ++mUsed;
    return true;
}

void TShelfPacker::Free(const TRect& rect)
{
    for (TShelf& shelf : mShelves)
    {
        if (shelf.top != rect.top)
            continue;
        const int32_t right = std::min(mSide, rect.right + kGap);
        auto next = std::lower_bound(shelf.free.begin(), shelf.free.end(), rect.left,
                                     [](const TSpan& span, int32_t x) { return span.left < x; });
        // Merged with the free span that ends where this one starts and the one that starts
        // where it ends.
        const bool joinsPrevious = next != shelf.free.begin() && std::prev(next)->right == rect.left;
        const bool joinsNext = next != shelf.free.end() && next->left == right;
        if (joinsPrevious && joinsNext)
        {
            std::prev(next)->right = next->right;
            shelf.free.erase(next);
        }
        else if (joinsPrevious)
        {
            std::prev(next)->right = right;
        }
        else if (joinsNext)
        {
            next->left = rect.left;
        }
        else
        {
            shelf.free.insert(next, TSpan{rect.left, right});
        }
        --mUsed;
        CloseEmptyBottomShelves();
        return;
    }
}

void TShelfPacker::CloseEmptyBottomShelves()
{
    // A bottom shelf with nothing on it goes, so another height class can open there.
    while (!mShelves.empty())
    {
        const TShelf& last = mShelves.back();
        if (last.free.size() != 1 || last.free[0].left != 0 || last.free[0].right != mSide)
            break;
        mShelves.pop_back();
    }
}

} // namespace VT51
