#include "support/picking_pass.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <string>

#include "ox/animatedsprite.h"
#include "ox/animatedtexture.h"
#include "ox/drawspec.h"
#include "support/asset_names.h"
#include "support/picture_colours.h"

namespace VT51::Testing {
namespace {

// The picture file of a texture name: its flags cut off; an animation's sheet, which its file
// names ("<img name=...>") beside it; else ".png" added where it has no extension.
std::string PictureFile(std::string name)
{
    if (const size_t flags = name.find('?'); flags != std::string::npos)
        name.erase(flags);
    const auto endsWith = [&name](const char* end) {
        const size_t length = std::char_traits<char>::length(end);
        return name.size() >= length && name.compare(name.size() - length, length, end) == 0;
    };
    if (endsWith(".xml"))
    {
        const std::string text = ReadText(AssetsFolder() / name);
        const size_t img = text.find("<img");
        const size_t open = img == std::string::npos ? img : text.find("name=\"", img);
        const size_t close = open == std::string::npos ? open : text.find('"', open + 6);
        if (close != std::string::npos)
            return (std::filesystem::path(name).parent_path() / text.substr(open + 6, close - open - 6)).string();
        return name;
    }
    if (!endsWith(".png"))
        name += ".png";
    return name;
}

} // namespace

TPickingPass::TPickingPass() : mIds(size_t(kWidth) * size_t(kHeight), 0) {}

TPickingPass::~TPickingPass() = default;

void TPickingPass::Assign(const TSpritePtr& sprite, int id)
{
    if (sprite)
        mAssigned[sprite.get()] = id;
}

void TPickingPass::Draw(const std::vector<TSpritePtr>& overlay)
{
    std::fill(mIds.begin(), mIds.end(), 0);
    // The overlay draws its sprites by layer, those of one layer in the order they were added.
    std::vector<TSpritePtr> ordered = overlay;
    std::stable_sort(ordered.begin(), ordered.end(),
                     [](const TSpritePtr& a, const TSpritePtr& b) { return a->GetLayer() < b->GetLayer(); });
    for (const TSpritePtr& sprite : ordered)
        DrawTree(*sprite, TDrawSpec(TVec2(0.0f, 0.0f)), 0);
}

void TPickingPass::DrawTree(TSprite& sprite, const TDrawSpec& parentSpec, int owner)
{
    if (!sprite.IsVisible())
        return;
    if (const auto assigned = mAssigned.find(&sprite); assigned != mAssigned.end())
        owner = assigned->second;
    const TDrawSpec spec = sprite.mDrawSpec.GetRelative(parentSpec);
    const std::vector<TSpritePtr>& children = sprite.GetChildren();
    size_t next = 0;
    for (; next < children.size() && children[next]->GetLayer() < 0; ++next)
        DrawTree(*children[next], spec, owner);
    if (owner != 0)
        Paint(sprite, parentSpec, owner);
    for (; next < children.size(); ++next)
        DrawTree(*children[next], spec, owner);
}

void TPickingPass::Paint(TSprite& sprite, const TDrawSpec& parentSpec, int id)
{
    const TTexturePtr texture = sprite.GetTexture();
    if (!texture)
        return;
    const TRect drawn = sprite.GetRect(parentSpec, 0);
    if (drawn.right <= drawn.left || drawn.bottom <= drawn.top)
        return;
    // The part of the picture file the sprite shows: an animation's current frame of its sheet,
    // else the whole picture.
    TRect source(0, 0, int(texture->GetWidth()), int(texture->GetHeight()));
    auto* animated = dynamic_cast<TAnimatedSprite*>(&sprite);
    if (animated && animated->GetAnimatedTexture())
        source = animated->GetAnimatedTexture()->GetFrameRect(animated->GetCurrentFrame());
    const TDrawSpec spec = sprite.mDrawSpec.GetRelative(parentSpec);
    if (spec.mFlags & TDrawSpec::kSourceRect)
        source = TRect(source.left + spec.mSrcRect.left, source.top + spec.mSrcRect.top,
                       source.left + spec.mSrcRect.right, source.top + spec.mSrcRect.bottom);
    const bool mirrored = ((spec.mFlags & TDrawSpec::kMirrorHorizontal) != 0) != (spec.mMatrix[0].x < 0.0f);
    const bool flipped = ((spec.mFlags & TDrawSpec::kMirrorVertical) != 0) != (spec.mMatrix[1].y < 0.0f);

    const std::string name = PictureFile(texture->GetName().get_utf8());
    const TPictureColours* picture = Picture(name);
    const float width = float(drawn.right - drawn.left), height = float(drawn.bottom - drawn.top);
    for (int y = std::max(0, int(drawn.top)); y < std::min(kHeight, int(drawn.bottom)); ++y)
        for (int x = std::max(0, int(drawn.left)); x < std::min(kWidth, int(drawn.right)); ++x)
        {
            float u = (float(x - drawn.left) + 0.5f) / width, v = (float(y - drawn.top) + 0.5f) / height;
            if (mirrored)
                u = 1.0f - u;
            if (flipped)
                v = 1.0f - v;
            const int px = source.left + int(u * float(source.right - source.left));
            const int py = source.top + int(v * float(source.bottom - source.top));
            if (!picture || picture->Opaque(px, py))
                mIds[size_t(y) * size_t(kWidth) + size_t(x)] = id;
        }
}

const TPictureColours* TPickingPass::Picture(const std::string& file)
{
    auto found = mPictures.find(file);
    if (found == mPictures.end())
    {
        auto picture = std::make_unique<TPictureColours>(AssetsFolder() / file);
        if (!picture->Loaded())
        {
            mUnread.push_back(file);
            picture.reset();
        }
        found = mPictures.emplace(file, std::move(picture)).first;
    }
    return found->second.get();
}

int TPickingPass::At(int x, int y) const
{
    return x >= 0 && y >= 0 && x < kWidth && y < kHeight ? mIds[size_t(y) * size_t(kWidth) + size_t(x)] : 0;
}

int TPickingPass::Count(int id) const
{
    return int(std::count(mIds.begin(), mIds.end(), id));
}

std::vector<TPoint> TPickingPass::Samples(int id, int count) const
{
    std::vector<TPoint> points;
    const int total = Count(id);
    if (total == 0 || count <= 0)
        return points;
    // The k-th sample is the pixel at (k + 1/2) / count of the way through the object's pixels.
    int seen = 0;
    int wanted = total / (2 * count);
    for (int y = 0; y < kHeight && int(points.size()) < count; ++y)
        for (int x = 0; x < kWidth && int(points.size()) < count; ++x)
        {
            if (mIds[size_t(y) * size_t(kWidth) + size_t(x)] != id)
                continue;
            if (seen++ == wanted)
            {
                points.emplace_back(x, y);
                wanted = int((int64_t(points.size()) * 2 + 1) * total / (2 * count));
            }
        }
    return points;
}

} // namespace VT51::Testing
