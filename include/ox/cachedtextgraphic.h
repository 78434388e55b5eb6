// TCachedTextGraphic: the rich-text graphic that TTextGraphic::Create makes. It rasterises its
// text once into a rectangle of a texture and then draws that rectangle as one sprite for as long as
// nothing that changes the picture has changed (text, colour, font, flags, padding, scroll, box,
// clip height, scale; a rotated text is never cached). The line height and the highlighted link
// do not count.
//
// Every instance is listed process-wide so a low-memory warning can drop all caches at once
// (ReleaseCaches); each redraws into a new cache at its next draw. A box larger than the device's
// largest texture is never cached: it is drawn directly every time. Main thread only.
//
// The picture holds the box and a margin round it, for the ink that reaches past the box (an
// outline round a glyph at the box's edge, an italic lean), as the text drawn directly shows it.
// Only the part of the picture that holds ink (its pixels that are not fully transparent) is
// kept and drawn: the empty rest would draw nothing. That rectangle lies on a page shared
// with other texts (core/text/textcachepages.h), so that a screen of texts binds one texture; a
// changed text sends only its rectangle to the device. A text that changes again within
// kSettledDraws draws of its last rendering, and a box larger than a page, get textures of their
// own instead (their sides powers of two that hold the ink, grown for longer texts, never shrunk;
// a new picture goes into new device storage, so that it never waits for the device to finish
// drawing the last one); a text settled in its own texture moves back onto a page.
//
// A text that changes again while in its own texture keeps changing (a score, a clock): from
// then on it is drawn as one quad per glyph from the glyph atlas (core/text/glyphatlas.h), and
// nothing is rasterised or sent to the device for it, until it has not changed for
// kSettledDraws draws and is rendered onto a page again. Texts with a cursor, rotated texts,
// texts whose pixels replace what they are drawn over, and glyphs of several colours stay
// with their pictures.
#pragma once

#include <memory>
#include <unordered_set>

#include "ox/drawspec.h"
#include "ox/textgraphic.h"

namespace VT51 {

class TCachedTextGraphic : public TTextGraphic
{
public:
    TCachedTextGraphic(const str& text, unsigned boxWidth, unsigned boxHeight, unsigned flags, const str& fontName,
                       unsigned lineHeight, const TColor& color);
    ~TCachedTextGraphic() override;

    // With a valid cache: the cache drawn at the position (into the target when given). Without:
    // onto the current 2D target, the text is rendered into the cache first; into a target, the
    // text is drawn directly and the cache is left alone.
    void Draw(const TVec2& position, unsigned clipHeight, float scale, float alpha,
              const std::shared_ptr<TTexture>& target) override;

    // Whether the cache shows the current text as it would be drawn with the clip height and
    // scale.
    bool IsCacheValid(unsigned clipHeight, float scale) const;
    // Renders the text into the cache texture (made or grown as needed) and takes the snapshot.
    // False, with the cache released, when the box cannot be held by one texture.
    bool RenderToCache(unsigned clipHeight, float scale);
    // Draws the cache onto the current 2D target / into a target texture.
    void RenderCacheToRT(const TVec2& position, float alpha);
    void RenderCacheToTexture(const TVec2& position, float alpha, const std::shared_ptr<TTexture>& target);
    // Drops the cache texture; the next draw renders again.
    void ReleaseCache();
    // The texture holding the cache (a shared page, or the text's own texture), the rectangle
    // of it the picture's ink takes, and where that rectangle's top left lies in the box.
    const std::shared_ptr<TTexture>& GetCacheTexture() const { return mCache; }
    const TRect& GetCacheRect() const { return mCacheRect; }
    const TVec2& GetInkOrigin() const { return mInkOrigin; }
    // The part of the box's plane a picture of the text at the scale holds (box pixels): the box
    // and a margin round it as wide as the text's ink may reach past the box.
    TRect PictureArea(float scale) const;
    // Whether the text keeps changing and is drawn from the glyph atlas.
    bool IsDrawingGlyphs() const { return mDrawingGlyphs; }

    // Draws of an unchanged picture after which a text counts as settled (about a second).
    static constexpr unsigned kSettledDraws = 60;

    // ReleaseCache on every instance (the low-memory warning).
    static void ReleaseCaches();
    // The side of a texture of its own for a box side: the smallest power of two, at least 2,
    // that holds it.
    static unsigned CacheSide(unsigned boxSide);

private:
    // Whether the picture area fits a page, and pages could be made so far.
    bool FitsPage(const TRect& area) const;
    // Whether the snapshot describes the current text as drawn with the clip height and scale.
    bool SnapshotMatches(unsigned clipHeight, float scale) const;
    void TakeSnapshot(unsigned clipHeight, float scale);
    // A new picture of the text shows (rendered, or drawn from glyphs): the snapshot describes
    // it, the settling count starts again and the screen is drawn again.
    void NewPictureShown(unsigned clipHeight, float scale);
    // Draws the text as quads from the glyph atlas; false, with nothing drawn, when it cannot
    // be drawn that way.
    bool DrawGlyphs(const TVec2& position, unsigned clipHeight, float scale, float alpha);
    // A draw of a text that keeps changing; false when it is to be rendered again instead.
    bool DrawChangingText(const TVec2& position, unsigned clipHeight, float scale, float alpha);
    // A cache rectangle of width x height for the next picture: on a page when asked and
    // possible (the current one when it has that size), else in the text's own texture (its
    // device storage renewed).
    bool PlaceCache(bool onPage, int32_t width, int32_t height);
    // The spec that draws the cache rectangle with its top left at the position.
    TDrawSpec CacheSpec(const TVec2& position, float alpha) const;

    struct TSnapshot
    {
        int linePadding = 0;
        float scroll = 0.0f;
        unsigned long long textChanges = 0;
        TColor color;
        str fontName;
        unsigned flags = 0;
        unsigned boxWidth = 0, boxHeight = 0;
        long long clipHeight = -1; // -1: nothing cached
        float scale = 0.0f;
    };

    std::shared_ptr<TTexture> mCache;
    TRect mCacheRect;
    TVec2 mInkOrigin;
    bool mOnPage = false;       // mCache is a shared page (else a texture of the text's own)
    bool mPagesRefused = false; // a page that would hold the box could not be made
    // Draws of the cache since it was rendered, counted up to kSettledDraws; a text never
    // rendered counts as settled.
    unsigned mDrawsSinceRender = kSettledDraws;
    // The text keeps changing and is drawn from the glyph atlas; the snapshot describes what
    // was drawn, and there is no cache.
    bool mDrawingGlyphs = false;
    TSnapshot mSnapshot;

    static std::unordered_set<TCachedTextGraphic*> mAllInstances;
};

} // namespace VT51
