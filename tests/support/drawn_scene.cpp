#include "support/drawn_scene.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "ox/animatedtexture.h"
#include "ox/textgraphic.h"
#include "toolkit/picturemask.h"
#include "toolkit/picturequad.h"

namespace VT51::Testing {
namespace {

// A thing at least this opaque hides what lies under it.
constexpr float kHidingAlpha = 0.5f;

// The texture's name without its loading flags ("?..."), as the game names the picture.
std::string PictureName(TTexture& texture)
{
    std::string name = texture.GetName().get_utf8();
    if (const size_t flags = name.find('?'); flags != std::string::npos)
        name.erase(flags);
    return name;
}

// The words of a rich text: its markup (<...>) left out.
std::string Words(const std::string& marked)
{
    std::string words;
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
    return words;
}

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
    box.left = std::max(box.left, 0);
    box.top = std::max(box.top, 0);
    box.right = std::min(box.right, 1024);
    box.bottom = std::min(box.bottom, 768);
    return box;
}

bool Inside(const TRect& box, int x, int y)
{
    return x >= box.left && x < box.right && y >= box.top && y < box.bottom;
}

bool Meet(const TRect& a, const TRect& b)
{
    return a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
}

} // namespace

TDrawnScene::TDrawnScene() = default;

TDrawnScene::~TDrawnScene()
{
    if (oxGetDrawWatch() == this)
        oxSetDrawWatch(nullptr);
}

void TDrawnScene::Record(const std::function<void()>& drawing)
{
    mThings.clear();
    TDrawWatch* before = oxGetDrawWatch();
    oxSetDrawWatch(this);
    drawing();
    oxSetDrawWatch(before);
}

void TDrawnScene::FrameBegins()
{
    mThings.clear();
}

void TDrawnScene::Picture(TTexture& texture, const TDrawSpec& spec, const TURect& clip)
{
    TDrawnThing thing;
    thing.order = int(mThings.size());
    thing.picture = PictureName(texture);
    if (texture.IsAnimated())
        thing.frame = static_cast<TAnimatedTexture&>(texture).GetCurrentFrameIndex();
    const TPictureQuad quad(texture, spec);
    if (!quad.Drawn())
        return;
    thing.box = Clipped(quad.Bounds(), clip);
    if (thing.box.left >= thing.box.right || thing.box.top >= thing.box.bottom)
        return;
    thing.alpha = spec.mAlpha;
    thing.colour = Rgb(spec.mTint);
    thing.texture = texture.GetCast<TTexture>();
    if (!thing.texture)
        return; // not held by anyone: drawn once and gone (a texture made on the stack)
    thing.spec = spec;
    thing.clip = clip;
    mThings.push_back(std::move(thing));
}

void TDrawnScene::Text(const TTextGraphic& text, const TVec2& at, float scale, float alpha, const TURect& clip)
{
    TDrawnThing thing;
    thing.order = int(mThings.size());
    thing.text = Words(text.GetText().get_utf8());
    TRect lines;
    text.GetTextBounds(&lines, scale);
    if (thing.text.empty() || lines.left >= lines.right)
        return;
    thing.box = Clipped(TRect(int32_t(std::floor(at.x)) + lines.left, int32_t(std::floor(at.y)) + lines.top,
                              int32_t(std::ceil(at.x)) + lines.right, int32_t(std::ceil(at.y)) + lines.bottom),
                        clip);
    if (thing.box.left >= thing.box.right || thing.box.top >= thing.box.bottom)
        return;
    thing.alpha = alpha;
    thing.colour = Rgb(text.GetColor());
    thing.clip = clip;
    mThings.push_back(std::move(thing));
}

const TDrawnThing* TDrawnScene::Find(const char* part) const
{
    for (const TDrawnThing& thing : mThings)
        if (thing.Shows(part))
            return &thing;
    return nullptr;
}

bool TDrawnScene::DrawnAt(const TDrawnThing& thing, int x, int y) const
{
    if (thing.alpha < kHidingAlpha || !Inside(thing.box, x, y))
        return false;
    if (thing.IsText())
        return true;
    float u = 0.0f, v = 0.0f;
    if (!TPictureQuad(*thing.texture, thing.spec).PlaceOf(x, y, u, v))
        return false;
    const TRect* source = (thing.spec.mFlags & TDrawSpec::kSourceRect) ? &thing.spec.mSrcRect : nullptr;
    return PictureDrawnAt(*thing.texture, thing.frame, source, u, v);
}

const TDrawnThing* TDrawnScene::TopAt(const TPoint& at) const
{
    for (auto thing = mThings.rbegin(); thing != mThings.rend(); ++thing)
        if (DrawnAt(*thing, at.x, at.y))
            return &*thing;
    return nullptr;
}

TDrawnCover TDrawnScene::Cover(const TDrawnThing& thing, int step) const
{
    TDrawnCover cover;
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
            if (std::any_of(above.begin(), above.end(), [&](const TDrawnThing* over) { return DrawnAt(*over, x, y); }))
                ++cover.covered;
        }
    return cover;
}

bool TDrawnScene::Aim(const TDrawnThing& thing, TPoint& at) const
{
    // Rings of growing size around the box's middle, so that the first pixel found is near it.
    const TPoint middle = thing.Middle();
    const int reach = std::max(thing.box.right - thing.box.left, thing.box.bottom - thing.box.top);
    for (int ring = 0; ring <= reach; ring += 2)
        for (int dy = -ring; dy <= ring; dy += 2)
            for (int dx = -ring; dx <= ring; dx += 2)
            {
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

} // namespace VT51::Testing
