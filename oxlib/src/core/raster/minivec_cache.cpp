// The span cache: the runs of every glyph drawn, keyed by outline address, sub-pixel phase and
// drawing parameters, replayed without scan conversion.
#include <cstring>

#include "ox/minivecdraw.h"

namespace VT51 {

// Draws a repeated glyph from recorded runs instead of parsing its outline again. On a miss, Draw
// links a key holding the current write position, and Record then appends the scanned runs there
// until an end-of-glyph run closes them. On a hit, the runs are replayed at the new position, or
// the key's address goes to the glyph sink as an id. Keys sit in hash chains and are recycled
// through a free list, while runs fill a chain of blocks in drawing order.
bool TOxMiniVecDraw::TCacheKey::SameGlyph(const TCacheKey& o) const
{
    // Scales, widths and rotation are compared as float bit patterns, so 0.0 and -0.0 make
    // different keys.
    return data == o.data && phaseX == o.phaseX && phaseY == o.phaseY && scaleX == o.scaleX && scaleY == o.scaleY &&
           width0 == o.width0 && width1 == o.width1 && rotCos == o.rotCos && rotSin == o.rotSin && italic == o.italic;
}

TOxMiniVecDraw::TCacheKey* TOxMiniVecDraw::FindKey(const TCacheKey& key) const
{
    for (TCacheKey* k = mCacheBuckets[reinterpret_cast<std::uintptr_t>(key.data) % kHashBuckets]; k; k = k->next)
        if (k->SameGlyph(key))
            return k;
    return nullptr;
}

void TOxMiniVecDraw::SendGlyph(const TCacheKey& key)
{
    TGlyph glyph;
    glyph.id = &key;
    glyph.tag = key.sinkTag;
    glyph.x = mOriginX + mGlyphPixelX;
    glyph.y = mOriginY + mGlyphPixelRowBase;
    // Level 15 covers every sample: its colour is the buffer's own. The fill's buffer leads.
    bool found = false;
    // The order decides the colour: with buffers 3 and 0 visible, the mask is 9 and the colour is
    // that of buffer 3.
    for (const int buffer : {3, 0, 1, 2})
    {
        const TColor32 colour = mBufferColours[buffer][15];
        if (colour.Alpha() == 0)
            continue;
        glyph.visibleBuffers |= 1u << buffer;
        if (!found)
            glyph.colour = colour;
        else if (colour.value != glyph.colour.value)
            glyph.oneColour = false;
        found = true;
    }
    mGlyphSink->DrawGlyph(glyph);
}

void TOxMiniVecDraw::SetGlyphTag(TGlyphId glyph, std::int32_t tag)
{
    // Glyph ids are the span cache's own keys, handed out as opaque pointers.
    const_cast<TCacheKey*>(static_cast<const TCacheKey*>(glyph))->sinkTag = tag;
}

std::int32_t TOxMiniVecDraw::GetGlyphTag(TGlyphId glyph)
{
    return static_cast<const TCacheKey*>(glyph)->sinkTag;
}

void TOxMiniVecDraw::DrawFromCache(const TScanBlock* block, int index, int gy)
{
    const float x = float(mOriginX + mGlyphPixelX);
    // Runs hold positions relative to the glyph and no colours, so one recording serves any place
    // and the current colours. The shift rounds down: gy -3 gives row -1.
    const int rowBase = mOriginY + (gy >> 2);
    ForEachRun(block, index, [&](const TRun& run) {
        AddLine(x + float(run.start) + mStartXOffset, x + float(run.end) + mEndXOffset,
                float(rowBase + run.row) + mYOffset, mBufferColours[run.buffer & 3][run.level & 31]);
    });
}

void TOxMiniVecDraw::Record(const TRun& run)
{
    mCacheBlock->runs[mCacheIndex] = run;
    // Moving on as soon as a block is full keeps the write position on a free slot, which Draw
    // relies on when it stores a new glyph's start.
    if (++mCacheIndex == kBlockRuns)
        ExtendCache();
}

TOxMiniVecDraw::TCacheKey* TOxMiniVecDraw::NewKey(const TCacheKey& key)
{
    TCacheKey* stored = mFreeKeys;
    if (!stored)
        return new TCacheKey(key);
    mFreeKeys = stored->next;
    *stored = key;
    return stored;
}

void TOxMiniVecDraw::ClearCache()
{
    for (TCacheKey*& head : mCacheBuckets)
    {
        while (head)
        {
            TCacheKey* next = head->next;
            // The listener hears of the key before it is recycled, since its address may later
            // identify another glyph.
            if (msForgetListener)
                msForgetListener(head);
            head->next = mFreeKeys;
            mFreeKeys = head;
            head = next;
        }
    }
    mCachedGlyphCount = 0;
    // Recording starts again at the first block; the chain after it is reused as it fills.
    mCacheBlock = mCacheFirstBlock;
    mCacheIndex = 0;
}

void TOxMiniVecDraw::ExtendCache()
{
    if (mCacheBlock && mCacheBlock->next)
    {
        mCacheBlock = mCacheBlock->next;
        mCacheIndex = 0;
        return;
    }
    auto* block = new TScanBlock;
    std::memset(block->runs, 0, sizeof block->runs);
    block->next = nullptr;
    if (mCacheBlock)
        mCacheBlock->next = block;
    else
        mCacheFirstBlock = block;
    mCacheBlock = block;
    mCacheIndex = 0;
}

// Needed before outline memory is reused, or a new glyph at an old address could match stale runs.
void TOxMiniVecDraw::ForgetRange(const void* begin, const void* end)
{
    const auto first = reinterpret_cast<std::uintptr_t>(begin);
    const auto past = reinterpret_cast<std::uintptr_t>(end);
    // Keys are found by address only: their runs stay in the blocks, unreachable.
    for (TCacheKey*& head : mCacheBuckets)
    {
        for (TCacheKey** link = &head; *link;)
        {
            TCacheKey* key = *link;
            const auto at = reinterpret_cast<std::uintptr_t>(key->data);
            if (at >= first && at < past)
            {
                *link = key->next;
                if (msForgetListener)
                    msForgetListener(key);
                key->next = mFreeKeys;
                mFreeKeys = key;
                --mCachedGlyphCount;
            }
            else
            {
                // Only a kept key advances the link; after a removal it already leads to the next
                // key.
                link = &key->next;
            }
        }
    }
}

} // namespace VT51
