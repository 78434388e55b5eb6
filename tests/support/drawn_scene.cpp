/*
 * Records what is drawn as a list of things in drawing order, then answers questions about it
 * pixel by pixel. While a scene is the draw watch, Picture and Text append a thing for each
 * visible picture or text, with its clipped box, opacity and colour. The queries all rest on
 * DrawnAt, and on a thing's order being its index in the list: a later thing lies over an earlier
 * one. Pointers they return point into that list, so they last only until the next Clear, which
 * Record and FrameBegins both call.
 */
#include "support/drawn_scene.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string_view>

#include "ox/animatedtexture.h"
#include "ox/textgraphic.h"
#include "support/picture_colours.h"
#include "toolkit/picturemask.h"
#include "toolkit/picturequad.h"

namespace VT51::Testing {
namespace {

// A thing at least this opaque hides what lies under it.
constexpr float kHidingAlpha = 0.5f;

// The texture's name without its loading flags ("?..."), as the game names the picture, written
// over the name's old text.
void PictureName(TTexture& texture, std::string& name)
{
    const str full = texture.GetName();
    const std::string_view text = full.get_utf8();
    // Without a "?" the search gives npos and the whole name is taken.
    name.assign(text.substr(0, text.find('?')));
}

// The words of a rich text: its markup (<...>) left out, written over the words' old text.
void Words(std::string_view marked, std::string& words)
{
    // Clearing keeps the string's storage for reuse. "a<b>c</b>" becomes "ac".
    words.clear();
    bool inTag = false;
    for (const char c : marked)
    {
        if (c == '<')
            inTag = true;
        else if (c == '>')
            inTag = false;
        else if (!inTag)
            words += c;
    }
}

// The first colour a text's markup gives (color="#rrggbb"), else the fallback.
uint32_t MarkupColour(std::string_view marked, uint32_t fallback)
{
    const size_t at = marked.find("color=\"#");
    // The prefix is 8 characters and the digits 6, so 15 asks for one more character after them,
    // where the closing quote belongs.
    if (at == std::string_view::npos || at + 15 > marked.size())
        return fallback;
    char* end = nullptr;
    const std::string digits(marked.substr(at + 8, 6));
    const unsigned long value = std::strtoul(digits.c_str(), &end, 16);
    // The parse must have used all six characters; "12x456" stops at the x and gives the fallback.
    return end == digits.c_str() + 6 ? uint32_t(value) : fallback;
}

// The placement the sprite's parents give it: theirs composed from the top down.
TDrawSpec PlacementOfParents(const TSprite& sprite)
{
    const TSprite* parent = sprite.GetParent();
    // The sprite's own placement is not included; a sprite without a parent gets the plain origin.
    return parent ? parent->mDrawSpec.GetRelative(PlacementOfParents(*parent)) : TDrawSpec(TVec2(0.0f, 0.0f));
}

// A sprite shows only if it and every ancestor are visible, so one hidden parent is enough to hide
// it.
bool Shown(const TSprite& sprite)
{
    for (const TSprite* shown = &sprite; shown; shown = shown->GetParent())
        if (!shown->IsVisible())
            return false;
    return true;
}

// Multiplies the colours channel by channel, rounding down: 0x80 tinted by 0x80 is 128 * 128 / 255
// = 64, or 0x40. A white tint changes nothing.
uint32_t Tinted(uint32_t rgb, uint32_t tint)
{
    uint32_t out = 0;
    for (int shift : {16, 8, 0})
        out |= (((rgb >> shift) & 0xFF) * ((tint >> shift) & 0xFF) / 255) << shift;
    return out;
}

// Packs the colour as 0xRRGGBB. Each channel is clamped first so that it cannot spill into its
// neighbour, then rounded: 0.5 becomes 128.
uint32_t Rgb(const TColor& colour)
{
    const auto channel = [](float value) { return uint32_t(std::clamp(value, 0.0f, 1.0f) * 255.0f + 0.5f); };
    return channel(colour.r) << 16 | channel(colour.g) << 8 | channel(colour.b);
}

// The box clipped to the clipping rectangle (none when it is empty) and the screen.
TRect Clipped(TRect box, const TURect& clip)
{
    if (clip.left < clip.right && clip.top < clip.bottom)
    {
        box.left = std::max(box.left, int32_t(clip.left));
        box.top = std::max(box.top, int32_t(clip.top));
        box.right = std::min(box.right, int32_t(clip.right));
        box.bottom = std::min(box.bottom, int32_t(clip.bottom));
    }
    // The screen's limits apply with or without a clipping rectangle. A box wholly outside comes
    // back with its left not below its right, or its top not below its bottom, which callers test
    // for.
    box.left = std::max(box.left, 0);
    box.top = std::max(box.top, 0);
    box.right = std::min(box.right, 1024);
    box.bottom = std::min(box.bottom, 768);
    return box;
}

// The right and bottom edges are outside, so a pixel on the border of two adjoining boxes belongs
// to one of them only.
bool Inside(const TRect& box, int x, int y)
{
    return x >= box.left && x < box.right && y >= box.top && y < box.bottom;
}

// Boxes that only share an edge do not meet: one ending at 10 and one starting at 10 have no pixel
// in common.
bool Meet(const TRect& a, const TRect& b)
{
    return a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
}

} // namespace

TDrawnScene::TDrawnScene() = default;

TDrawnScene::~TDrawnScene()
{
    // The watch may have passed to another scene since, which must stay in place.
    if (oxGetDrawWatch() == this)
        oxSetDrawWatch(nullptr);
}

void TDrawnScene::Clear()
{
    // The things' words and names keep their storage for the next frame's; the textures go. Laid
    // aside last first, so that the next frame's thing at each place takes the storage of this
    // frame's thing there, most often the same picture's.
    for (auto thing = mThings.rbegin(); thing != mThings.rend(); ++thing)
    {
        thing->texture.reset();
        // Things A, B, C are laid aside as C, B, A; Added takes from the back, so A's storage is
        // used first again.
        mSpare.push_back(std::move(*thing));
    }
    mThings.clear();
}

// Gives the next place in the list, from laid-aside storage if there is some. A reused thing still
// has its old values, all but the texture, so the caller must set or clear every other field.
TDrawnThing& TDrawnScene::Added()
{
    if (mSpare.empty())
        mThings.emplace_back();
    else
    {
        mThings.push_back(std::move(mSpare.back()));
        mSpare.pop_back();
    }
    TDrawnThing& thing = mThings.back();
    // The order equals the index in mThings; Cover relies on this to start just after a thing.
    thing.order = int(mThings.size()) - 1;
    return thing;
}

// Holds only what this one drawing draws. The watch that was in force is put back afterwards, so a
// recording made inside another returns control to the outer scene.
void TDrawnScene::Record(const std::function<void()>& drawing)
{
    Clear();
    TDrawWatch* before = oxGetDrawWatch();
    oxSetDrawWatch(this);
    drawing();
    oxSetDrawWatch(before);
}

// A scene left in force as the watch thus holds the latest frame only, not a growing list.
void TDrawnScene::FrameBegins()
{
    Clear();
}

// Records a picture only after every reason to leave it out has been checked, so no place in the
// list has to be taken back.
void TDrawnScene::Picture(TTexture& texture, const TDrawSpec& spec, const TURect& clip)
{
    const TPictureQuad quad(texture, spec);
    if (!quad.Drawn())
        return;
    const TRect box = Clipped(quad.Bounds(), clip);
    if (box.left >= box.right || box.top >= box.bottom)
        return;
    TTexturePtr held = texture.GetCast<TTexture>();
    if (!held)
        return; // not held by anyone: drawn once and gone (a texture made on the stack)
    TDrawnThing& thing = Added();
    PictureName(texture, thing.picture);
    // The frame is noted now because an animation may have moved on by the time a query asks for
    // its pixels; -1 marks a still picture.
    thing.frame = texture.IsAnimated() ? static_cast<TAnimatedTexture&>(texture).GetCurrentFrameIndex() : -1;
    thing.text.clear();
    thing.box = box;
    thing.alpha = spec.mAlpha;
    thing.colour = Rgb(spec.mTint);
    // The scene keeps this reference until Clear, since later queries read the texture.
    thing.texture = std::move(held);
    thing.spec = spec;
    thing.clip = clip;
}

void TDrawnScene::Text(const TTextGraphic& text, const TVec2& at, float scale, float alpha, const TURect& clip)
{
    TRect lines;
    text.GetTextBounds(&lines, scale);
    if (lines.left >= lines.right)
        return;
    // Rounding outward keeps the box from cutting the text: at x 10.4, bounds 0 to 50 give 10 to
    // 61.
    const TRect box = Clipped(TRect(int32_t(std::floor(at.x)) + lines.left, int32_t(std::floor(at.y)) + lines.top,
                                    int32_t(std::ceil(at.x)) + lines.right, int32_t(std::ceil(at.y)) + lines.bottom),
                              clip);
    if (box.left >= box.right || box.top >= box.bottom)
        return;
    const str marked = text.GetText();
    TDrawnThing& thing = Added();
    Words(marked.get_utf8(), thing.text);
    // A text of markup alone leaves no words. Taking its place off the end again keeps the orders
    // without gaps.
    if (thing.text.empty())
    {
        // Nothing to read: its place goes back with its storage.
        mSpare.push_back(std::move(thing));
        mThings.pop_back();
        return;
    }
    // The storage may have held a picture before, so its name and frame must go. The texture is
    // already empty.
    thing.picture.clear();
    thing.frame = -1;
    thing.box = box;
    thing.alpha = alpha;
    thing.colour = MarkupColour(marked.get_utf8(), Rgb(text.GetColor()));
    thing.spec = TDrawSpec();
    thing.clip = clip;
}

// Gives the first match in drawing order, so the lowest one where several overlap; null when there
// is none.
const TDrawnThing* TDrawnScene::Find(const char* part) const
{
    for (const TDrawnThing& thing : mThings)
        if (thing.Shows(part))
            return &thing;
    return nullptr;
}

// Tells whether the thing really marks this pixel, not just whether its box holds it. Anything
// fainter than kHidingAlpha counts as not drawn, a text counts over its whole box, and a picture
// is asked at the matching place in its texture.
bool TDrawnScene::DrawnAt(const TDrawnThing& thing, int x, int y) const
{
    if (thing.alpha < kHidingAlpha || !Inside(thing.box, x, y))
        return false;
    if (thing.IsText())
        return true;
    float u = 0.0f, v = 0.0f;
    // The box is upright and may be larger than the quad, so a pixel in it can still miss the
    // picture.
    if (!TPictureQuad(*thing.texture, thing.spec).PlaceOf(x, y, u, v))
        return false;
    // A null source stands for no source rectangle; mSrcRect counts only when its flag is set.
    const TRect* source = (thing.spec.mFlags & TDrawSpec::kSourceRect) ? &thing.spec.mSrcRect : nullptr;
    return PictureDrawnAt(*thing.texture, thing.frame, source, u, v);
}

// Goes from the last thing drawn to the first, so the first hit is the one on top. Things fainter
// than kHidingAlpha are looked through.
const TDrawnThing* TDrawnScene::TopAt(const TPoint& at) const
{
    for (auto thing = mThings.rbegin(); thing != mThings.rend(); ++thing)
        if (DrawnAt(*thing, at.x, at.y))
            return &*thing;
    return nullptr;
}

// Samples the thing's box on a grid and counts the pixels it draws, and how many of those
// something later hides. The counts are samples, not areas: a box of 200 x 100 with step 4 is
// asked at 50 * 25 = 1250 pixels.
TDrawnCover TDrawnScene::Cover(const TDrawnThing& thing, int step) const
{
    TDrawnCover cover;
    // A step of zero or less would never leave the loops.
    step = std::max(1, step);
    // Only what is drawn later over its box can cover it.
    std::vector<const TDrawnThing*> above;
    for (size_t later = size_t(thing.order) + 1; later < mThings.size(); ++later)
        if (mThings[later].alpha >= kHidingAlpha && Meet(mThings[later].box, thing.box))
            above.push_back(&mThings[later]);
    for (int y = thing.box.top; y < thing.box.bottom; y += step)
        for (int x = thing.box.left; x < thing.box.right; x += step)
        {
            if (!DrawnAt(thing, x, y))
                continue;
            ++cover.drawn;
            // However many things lie over a pixel, it counts as covered once.
            if (std::any_of(above.begin(), above.end(), [&](const TDrawnThing* over) { return DrawnAt(*over, x, y); }))
                ++cover.covered;
        }
    return cover;
}

// Finds a pixel where the thing is on top, for a tap that must reach it. The thing must be one of
// this scene's own, not a copy, because TopAt's answer is compared by address. When nothing is
// found, "at" keeps its old value.
bool TDrawnScene::Aim(const TDrawnThing& thing, TPoint& at) const
{
    // Rings of growing size around the box's middle, so that the first pixel found is near it.
    const TPoint middle = thing.Middle();
    const int reach = std::max(thing.box.right - thing.box.left, thing.box.bottom - thing.box.top);
    for (int ring = 0; ring <= reach; ring += 2)
        for (int dy = -ring; dy <= ring; dy += 2)
            for (int dx = -ring; dx <= ring; dx += 2)
            {
                // Only the ring's border is new; its inside was asked before. Ring 4 has 25 grid
                // points, of which 16 are on the border.
                if (std::max(std::abs(dx), std::abs(dy)) != ring)
                    continue;
                const TPoint point(middle.x + dx, middle.y + dy);
                if (DrawnAt(thing, point.x, point.y) && TopAt(point) == &thing)
                {
                    at = point;
                    return true;
                }
            }
    return false;
}

// Finds the recorded pictures of these sprites and their visible descendants by working out each
// sprite's placement again and matching texture and top left corner. Texts are recorded without a
// texture, so they are not found this way.
std::vector<const TDrawnThing*> TDrawnScene::ThingsOf(const std::vector<TSpritePtr>& sprites) const
{
    std::vector<const TDrawnThing*> found;
    const std::function<void(const TSprite&, const TDrawSpec&)> visit = [&](const TSprite& sprite,
                                                                            const TDrawSpec& parent) {
        const TDrawSpec spec = sprite.mDrawSpec.GetRelative(parent);
        if (const TTexturePtr texture = sprite.GetTexture())
        {
            const TPictureQuad quad(*texture, spec);
            const TRect box = quad.Bounds();
            // Recorded boxes are clipped to the screen, so the sprite's corner is clamped too: a
            // left edge of -20 was recorded as 0. One pixel of difference is allowed. A thing
            // already found is passed over, so two sprites with the same picture at one place get
            // a thing each.
            for (const TDrawnThing& thing : mThings)
                if (thing.texture == texture && std::abs(thing.box.left - std::max(box.left, 0)) <= 1 &&
                    std::abs(thing.box.top - std::max(box.top, 0)) <= 1 &&
                    std::find(found.begin(), found.end(), &thing) == found.end())
                {
                    found.push_back(&thing);
                    break;
                }
        }
        for (const TSpritePtr& child : sprite.GetChildren())
            if (child->IsVisible())
                visit(*child, spec);
    };
    // Placements are relative to the parent, so a sprite from the middle of a tree starts from its
    // ancestors' placement.
    for (const TSpritePtr& sprite : sprites)
        if (sprite && Shown(*sprite))
            visit(*sprite, PlacementOfParents(*sprite));
    // The walk follows the sprite tree, which need not be the order of drawing.
    std::sort(found.begin(), found.end(),
              [](const TDrawnThing* a, const TDrawnThing* b) { return a->order < b->order; });
    return found;
}

// Treats the group as one shape: its members do not cover each other, and ignored things do not
// count as covering. An empty group gives zero counts.
TDrawnCover TDrawnScene::Cover(const std::vector<const TDrawnThing*>& group, int step,
                               const std::vector<const TDrawnThing*>& ignored) const
{
    TDrawnCover cover;
    step = std::max(1, step);
    const auto inGroup = [&group](const TDrawnThing* thing) {
        return std::find(group.begin(), group.end(), thing) != group.end();
    };
    // Only what is drawn later than one of the group's pictures, over its box, can cover it: those
    // few are asked at each pixel, not every thing of the frame.
    std::vector<const TDrawnThing*> above;
    for (const TDrawnThing& other : mThings)
        if (other.alpha >= kHidingAlpha && !inGroup(&other) &&
            std::find(ignored.begin(), ignored.end(), &other) == ignored.end() &&
            std::any_of(group.begin(), group.end(), [&other](const TDrawnThing* own) {
                return other.order > own->order && Meet(other.box, own->box);
            }))
            above.push_back(&other);
    for (const TDrawnThing* own : group)
        for (int y = own->box.top; y < own->box.bottom; y += step)
            for (int x = own->box.left; x < own->box.right; x += step)
            {
                // Each pixel counts once, for the group's thing drawn last there.
                if (!DrawnAt(*own, x, y) || std::any_of(group.begin(), group.end(), [&](const TDrawnThing* other) {
                        return other->order > own->order && DrawnAt(*other, x, y);
                    }))
                    continue;
                ++cover.drawn;
                if (std::any_of(above.begin(), above.end(), [&](const TDrawnThing* over) {
                        // The order is asked again for each pixel: with group pictures at orders 3
                        // and 7, a thing at 5 covers the first but not the second.
                        return over->order > own->order && DrawnAt(*over, x, y);
                    }))
                    ++cover.covered;
            }
    return cover;
}

// Gives the colour as 0xRRGGBB before any blending by opacity. Zero means not drawn here, but
// black gives zero too, so a caller that must tell them apart asks DrawnAt.
uint32_t TDrawnScene::ColourAt(const TDrawnThing& thing, int x, int y) const
{
    if (!DrawnAt(thing, x, y))
        return 0;
    if (thing.IsText())
        return thing.colour;
    float u = 0.0f, v = 0.0f;
    // DrawnAt has already found a place for this pixel, so u and v are set.
    TPictureQuad(*thing.texture, thing.spec).PlaceOf(x, y, u, v);
    TRect shown(0, 0, int32_t(thing.texture->GetWidth()), int32_t(thing.texture->GetHeight()));
    if (thing.texture->IsAnimated())
        shown = static_cast<TAnimatedTexture&>(*thing.texture).GetFrameRect(std::max(thing.frame, 0));
    // The source rectangle counts from the frame's corner: a frame at left 200 with a source from
    // 10 to 60 is read from 210 to 260, and u = 0.5 gives column 235.
    if (thing.spec.mFlags & TDrawSpec::kSourceRect)
        shown = TRect(shown.left + thing.spec.mSrcRect.left, shown.top + thing.spec.mSrcRect.top,
                      shown.left + thing.spec.mSrcRect.right, shown.top + thing.spec.mSrcRect.bottom);
    const TPictureColours* picture = TextureColours(thing.picture);
    // Without the picture's colours the tint alone is the answer.
    if (!picture)
        return thing.colour;
    const int px = shown.left + int(u * float(shown.right - shown.left));
    const int py = shown.top + int(v * float(shown.bottom - shown.top));
    // The mask drops the top byte, leaving the three colour channels for the tint.
    return Tinted(picture->At(px, py) & 0xFFFFFFu, thing.colour);
}

} // namespace VT51::Testing
