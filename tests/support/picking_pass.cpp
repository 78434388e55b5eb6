#include "support/picking_pass.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>

#include "ox/animatedsprite.h"
#include "ox/animatedtexture.h"
#include "ox/drawspec.h"
#include "ox/effect.h"
#include "support/asset_names.h"
#include "support/picture_colours.h"
#include "toolkit/picturequad.h"

namespace VT51::Testing {
namespace {

// Whether a sprite drawn with the spec hides what lies under it: at least half opaque, and not
// added onto it.
bool Hides(const TDrawSpec& spec)
{
    return spec.mAlpha >= 0.5f && spec.mBlendMode != TEffect::kBlendAdditiveAlpha &&
           spec.mBlendMode != TEffect::kBlendAdditive;
}

// The buffers of passes gone, for the next pass to take: a check draws pass after pass, and a
// fresh screen-sized buffer costs a mapping of new memory (its shadow too, under the address
// checker) and a fault for each of its pages.
struct TSpareBuffers
{
    std::vector<int> ids;
    std::vector<uint32_t> colours;
};

std::vector<TSpareBuffers>& Spare()
{
    static std::vector<TSpareBuffers> spare;
    return spare;
}

} // namespace

TPickingPass::TPickingPass()
{
    if (Spare().empty())
    {
        mIds.assign(size_t(kWidth) * size_t(kHeight), 0);
        mColours.assign(mIds.size(), 0u);
        return;
    }
    mIds = std::move(Spare().back().ids);
    mColours = std::move(Spare().back().colours);
    Spare().pop_back();
    std::fill(mIds.begin(), mIds.end(), 0);
    std::fill(mColours.begin(), mColours.end(), 0u);
}

TPickingPass::~TPickingPass()
{
    Spare().push_back({std::move(mIds), std::move(mColours)});
}

void TPickingPass::Assign(const TSpritePtr& sprite, int id)
{
    if (sprite)
        mAssigned[sprite.get()] = id;
}

void TPickingPass::Draw(const std::vector<TSpritePtr>& overlay)
{
    std::fill(mIds.begin(), mIds.end(), 0);
    std::fill(mColours.begin(), mColours.end(), 0u);
    mCoverNames.clear();
    mAnyPainted = false;
    for (auto& [id, pixels] : mFootprintOf)
        pixels.clear();
    // The overlay draws its sprites by layer, those of one layer in the order they were added.
    std::vector<TSpritePtr> ordered = overlay;
    std::stable_sort(ordered.begin(), ordered.end(),
                     [](const TSpritePtr& a, const TSpritePtr& b) { return a->GetLayer() < b->GetLayer(); });
    for (const TSpritePtr& sprite : ordered)
        DrawTree(*sprite, TDrawSpec(TVec2(0.0f, 0.0f)), 0);
    for (auto& [id, pixels] : mFootprintOf)
    {
        std::sort(pixels.begin(), pixels.end());
        pixels.erase(std::unique(pixels.begin(), pixels.end()), pixels.end());
    }
    // Each object's pixels in reading order, listed once for all the counts and samples asked.
    // The lists keep their room from pass to pass: a check that draws frame after frame then
    // writes into memory it has, instead of growing every list again.
    // An object's pixels lie mostly in runs along a row: its list is looked up once a run.
    for (auto& [id, pixels] : mPixelsOf)
        pixels.clear();
    int runId = 0;
    std::vector<int>* run = nullptr;
    for (size_t at = 0; at < mIds.size(); ++at)
    {
        const int id = mIds[at];
        if (id <= 0)
            continue;
        if (id != runId)
        {
            runId = id;
            run = &mPixelsOf[id];
        }
        run->push_back(int(at));
    }
}

void TPickingPass::DrawTree(TSprite& sprite, const TDrawSpec& parentSpec, int owner)
{
    if (!sprite.IsVisible())
        return;
    if (const auto assigned = mAssigned.find(&sprite); assigned != mAssigned.end())
        owner = assigned->second;
    else if (owner == 0 && mPaintOthers)
    {
        mCoverNames.push_back(sprite.GetTexture() ? sprite.GetTexture()->GetName().get_utf8() : "a sprite");
        owner = -int(mCoverNames.size());
    }
    const TDrawSpec spec = sprite.mDrawSpec.GetRelative(parentSpec);
    const std::vector<TSpritePtr>& children = sprite.GetChildren();
    size_t next = 0;
    for (; next < children.size() && children[next]->GetLayer() < 0; ++next)
        DrawTree(*children[next], spec, owner);
    // What is drawn before every object hides none of them.
    if (owner > 0 || (owner < 0 && mAnyPainted))
        Paint(sprite, parentSpec, owner);
    for (; next < children.size(); ++next)
        DrawTree(*children[next], spec, owner);
}

void TPickingPass::Paint(TSprite& sprite, const TDrawSpec& parentSpec, int id)
{
    const TTexturePtr texture = sprite.GetTexture();
    if (!texture)
        return;
    // The part of the picture file the sprite shows: an animation's current frame of its sheet,
    // else the whole picture.
    TRect source(0, 0, int(texture->GetWidth()), int(texture->GetHeight()));
    auto* animated = dynamic_cast<TAnimatedSprite*>(&sprite);
    if (animated && animated->GetAnimatedTexture())
        source = animated->GetAnimatedTexture()->GetFrameRect(animated->GetCurrentFrame());
    const TDrawSpec spec = sprite.mDrawSpec.GetRelative(parentSpec);
    if (mPaintOthers && !Hides(spec))
        return;
    if (spec.mFlags & TDrawSpec::kSourceRect)
        source = TRect(source.left + spec.mSrcRect.left, source.top + spec.mSrcRect.top,
                       source.left + spec.mSrcRect.right, source.top + spec.mSrcRect.bottom);

    // The quad the renderer draws: a pixel's place in the quad is its place in the source.
    const TPictureQuad quad(*texture, spec);
    if (!quad.Drawn())
        return;
    const TRect bounds = quad.Bounds();
    // A cover whose picture is no file (a text's) hides its whole quad.
    const TPictureColours* picture =
        id < 0 && !std::filesystem::exists(AssetsFolder() / PictureFile(texture->GetName().get_utf8()))
            ? nullptr
            : Picture(texture->GetName().get_utf8());
    std::vector<int>* footprint = mPaintOthers && id > 0 ? &mFootprintOf[id] : nullptr;
    mAnyPainted = mAnyPainted || id > 0;
    for (int y = std::max(0, int(bounds.top)); y < std::min(kHeight, int(bounds.bottom)); ++y)
        for (int x = std::max(0, int(bounds.left)); x < std::min(kWidth, int(bounds.right)); ++x)
        {
            float u = 0.0f, v = 0.0f;
            if (!quad.PlaceOf(x, y, u, v))
                continue;
            const int px = source.left + int(u * float(source.right - source.left));
            const int py = source.top + int(v * float(source.bottom - source.top));
            if (!picture || picture->Opaque(px, py))
            {
                if (footprint)
                    footprint->push_back(y * kWidth + x);
                mIds[size_t(y) * size_t(kWidth) + size_t(x)] = id;
                mColours[size_t(y) * size_t(kWidth) + size_t(x)] = picture ? picture->At(px, py) & 0xFFFFFFu : 0u;
            }
        }
}

const TPictureColours* TPickingPass::Picture(const std::string& textureName)
{
    const TPictureColours* picture = TextureColours(textureName);
    if (!picture && mUnread.insert(textureName).second)
        ADD_FAILURE() << "the picture of " << textureName
                      << " could not be read: its sprite counted as a whole rectangle";
    return picture;
}

int TPickingPass::At(int x, int y) const
{
    return x >= 0 && y >= 0 && x < kWidth && y < kHeight ? mIds[size_t(y) * size_t(kWidth) + size_t(x)] : 0;
}

uint32_t TPickingPass::ColourAt(int x, int y) const
{
    return x >= 0 && y >= 0 && x < kWidth && y < kHeight ? mColours[size_t(y) * size_t(kWidth) + size_t(x)] : 0u;
}

int TPickingPass::Count(int id) const
{
    const auto found = mPixelsOf.find(id);
    return found == mPixelsOf.end() ? 0 : int(found->second.size());
}

std::vector<TPoint> TPickingPass::Samples(int id, int count) const
{
    std::vector<TPoint> points;
    const auto found = mPixelsOf.find(id);
    if (found == mPixelsOf.end() || count <= 0)
        return points;
    // The k-th sample is the pixel at (k + 1/2) / count of the way through the object's pixels.
    const std::vector<int>& pixels = found->second;
    const int64_t total = int64_t(pixels.size());
    for (int64_t k = 0; k < count && k < total; ++k)
    {
        const int at = pixels[size_t((2 * k + 1) * total / (2 * int64_t(count)))];
        points.emplace_back(at % kWidth, at / kWidth);
    }
    return points;
}

int TPickingPass::CoverRect(const TRect& rect, const std::string& name)
{
    mCoverNames.push_back(name);
    const int id = -int(mCoverNames.size());
    for (int y = std::max(0, int(rect.top)); y < std::min(kHeight, int(rect.bottom)); ++y)
        for (int x = std::max(0, int(rect.left)); x < std::min(kWidth, int(rect.right)); ++x)
            mIds[size_t(y) * size_t(kWidth) + size_t(x)] = id;
    for (auto& entry : mPixelsOf)
    {
        const int object = entry.first;
        std::vector<int>& pixels = entry.second;
        pixels.erase(std::remove_if(pixels.begin(), pixels.end(), [&](int at) { return mIds[size_t(at)] != object; }),
                     pixels.end());
    }
    return id;
}

int TPickingPass::Footprint(int id) const
{
    const auto found = mFootprintOf.find(id);
    return found == mFootprintOf.end() ? 0 : int(found->second.size());
}

std::map<int, int> TPickingPass::CoverCounts(int id, const std::set<int>& ignored) const
{
    std::map<int, int> covers;
    if (const auto found = mFootprintOf.find(id); found != mFootprintOf.end())
        for (int at : found->second)
            if (const int over = mIds[size_t(at)]; over != id && !ignored.count(over))
                ++covers[over];
    return covers;
}

float TPickingPass::CoveredShare(int id, const std::set<int>& ignored) const
{
    const int footprint = Footprint(id);
    int covered = 0;
    for (const auto& [cover, pixels] : CoverCounts(id, ignored))
        covered += pixels;
    return footprint == 0 ? 0.0f : float(covered) / float(footprint);
}

int TPickingPass::CoveredBy(int id, int cover) const
{
    const std::map<int, int> covers = CoverCounts(id, {});
    const auto found = covers.find(cover);
    return found == covers.end() ? 0 : found->second;
}

float TPickingPass::CoveredShareBy(int id, const std::set<int>& covers) const
{
    const int footprint = Footprint(id);
    int covered = 0;
    for (const auto& [cover, pixels] : CoverCounts(id, {}))
        if (covers.count(cover))
            covered += pixels;
    return footprint == 0 ? 0.0f : float(covered) / float(footprint);
}

std::string TPickingPass::Covers(int id, const std::set<int>& ignored, const std::map<int, std::string>& names) const
{
    const std::map<int, int> covers = CoverCounts(id, ignored);
    std::vector<std::pair<int, int>> most(covers.begin(), covers.end());
    std::sort(most.begin(), most.end(), [](const auto& a, const auto& b) { return a.second > b.second; });
    std::string text;
    for (const auto& [cover, pixels] : most)
    {
        const auto named = names.find(cover);
        const std::string name = cover < 0 && size_t(-cover) <= mCoverNames.size() ? mCoverNames[size_t(-cover - 1)]
                                 : named != names.end()                            ? named->second
                                                                                   : "object " + std::to_string(cover);
        text += (text.empty() ? "" : ", ") + name + " " + std::to_string(pixels) + " px";
    }
    return text.empty() ? "nothing" : text;
}

std::vector<TPoint> TPickingPass::Grid(int id, int step) const
{
    std::vector<TPoint> points;
    const auto found = mPixelsOf.find(id);
    if (found == mPixelsOf.end() || step <= 0)
        return points;
    for (const int at : found->second)
        if ((at % kWidth) % step == 0 && (at / kWidth) % step == 0)
            points.emplace_back(at % kWidth, at / kWidth);
    return points;
}

} // namespace VT51::Testing
