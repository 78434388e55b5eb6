// TAnimatedTexture: names, look-ups, frames and timelines.
#include "ox/animatedtexture.h"

#include "core/foundation/str_affixes.h"

#include "ox/assetmanager.h"
#include "ox/file.h"
#include "ox/surfacetexture.h"

#include <algorithm>

namespace VT51 {

namespace {

constexpr uint32_t kDefaultTimelineFrameTime = 50;

// The value of a flag "key=value" in the flags after "?": up to the next "," or "?".
str FlagValue(const str& flags, const char* key)
{
    // With kEndOfMatch the position is the one just after the key. For "?mask=walk_m,norotate" and
    // "mask=" it is 6, the next separator is at 12, and the 6 characters "walk_m" are returned.
    // The last flag has no separator and runs to the end.
    const int at = flags.find(str(key), str::StrFlag(str::kEndOfMatch));
    if (at < 0)
        return str();
    const int end = flags.find_first_of(",?", at);
    return flags.substr(at, end < 0 ? -1 : end - at);
}

// Passes false for loadNow, so a texture requested through the asset manager is queued and not
// loaded on the spot.
TAssetPtr MakeAnimatedTexture(const str& file)
{
    return TAnimatedTexture::Get(file, false);
}

// The asset manager loads animation files by name through this module; registered when the
// module is part of the program.
const bool sAssetKindsRegistered = [] {
    // Runs while the program's static objects are set up. The returned true only serves to give
    // the constant a value.
    for (const char* extension : {"xml", "ani", "anm"})
        TAssetManager::RegisterAssetKind(extension, TAssetKind{&MakeAnimatedTexture, nullptr});
    return true;
}();

} // namespace

// Floats are compared exactly, so a frame equals another only when all its values, its name and
// its anchors in their order are the same.
bool TAnimationFrame::operator==(const TAnimationFrame& other) const
{
    return mName == other.mName && mX == other.mX && mY == other.mY && mW == other.mW && mH == other.mH &&
           mRegX == other.mRegX && mRegY == other.mRegY && mAnchors == other.mAnchors &&
           std::equal(mXform, mXform + 6, other.mXform) && mAlpha == other.mAlpha;
}

void TAnimatedTextureData::ClearFrames()
{
    mFrames.clear();
    mWidestFrame = 0;
    mTallestFrame = 0;
}

// Keeps the two maxima in step with the list, so frames must be added here and not pushed into
// mFrames directly. After frames of 32 x 64 and 48 x 40 they are 48 and 64, a size no single frame
// has.
void TAnimatedTextureData::AddFrame(const TAnimationFrame& frame)
{
    mWidestFrame = std::max(mWidestFrame, frame.mW);
    mTallestFrame = std::max(mTallestFrame, frame.mH);
    mFrames.push_back(frame);
}

TAnimatedTexture::TAnimatedTexture(const str& name) : mData(std::make_unique<TAnimatedTextureData>(name)) {}

TAnimatedTexture::~TAnimatedTexture() = default;

// Turns a name into the file it stands for, with the flags put back unchanged, or into an empty
// text. The base is lowered and gets ".xml" if it has neither suffix; "Walk" is looked for as
// "walk.xml", then as "walk.ani". A name given with ".ani" is tried only as that. Get uses the
// result as the key for sharing, so different spellings of a name meet in one texture.
str TAnimatedTexture::Find(const str& name)
{
    str base = TAsset::BaseName(name);
    const str flags = name.substr(base.length_u());
    base.downcase();
    if (!EndsWith(base, ".xml") && !EndsWith(base, ".ani"))
        base += ".xml";
    if (TFile::Exists(base))
        return base + flags;
    if (EndsWith(base, ".xml"))
    {
        str binary = base.substr(0, base.length_u() - 4) + ".ani";
        if (TFile::Exists(binary))
            return binary + flags;
    }
    return str();
}

TAnimatedTexturePtr TAnimatedTexture::Get(const str& name, bool loadNow)
{
    const str file = Find(name);
    if (file.empty())
        return nullptr;
    // A live texture is returned as it is: loadNow has no effect on it.
    if (TAnimatedTexturePtr live = InternalGet(file))
        return live;
    const str flags = file.substr(TAsset::BaseName(file).length_u());
    const str mask = FlagValue(flags, "mask=");
    // Checked before InternalNew, so a name with a missing mask leaves no entry in the asset
    // manager.
    if (!mask.empty() && TSurfaceTexture::Find(mask).empty())
        return nullptr;
    TAnimatedTexturePtr texture = InternalNew(file, loadNow);
    if (loadNow)
        texture->LoadNow();
    return texture;
}

// Null when there is no manager, when it has no such asset, or when the asset is of another kind.
TAnimatedTexturePtr TAnimatedTexture::InternalGet(const str& name)
{
    TAssetManager* manager = TAssetManager::GetInstance();
    TAssetPtr asset = manager ? manager->GetAsset(name) : nullptr;
    return asset ? asset->GetCast<TAnimatedTexture>() : nullptr;
}

// Registers the texture before it is loaded, so a second Get for the same name finds this one.
// Without a manager it still works but is not shared.
TAnimatedTexturePtr TAnimatedTexture::InternalNew(const str& name, bool loadNow)
{
    auto texture = std::make_shared<TAnimatedTexture>(name);
    if (TAssetManager* manager = TAssetManager::GetInstance())
        manager->AddAsset(name, texture, true);
    const str flags = name.substr(TAsset::BaseName(name).length_u());
    TAnimatedTextureData& data = *texture->mData;
    data.mKeepSurface = flags.find(str("keepsurface")) >= 0;
    data.mNoRotate = flags.find(str("norotate")) >= 0;
    texture->mImageOverride = FlagValue(flags, "image=");
    // With "proxyload" nothing is queued; the file is then read at the first call that goes
    // through LoadNow, such as GetNumFrames.
    if (flags.find(str("proxyload")) < 0)
        texture->QueueToLoad(loadNow);
    return texture;
}

// Looks for the text anywhere in the flags, so pass a whole flag name: "rotate" would also be
// found in "norotate".
bool TAnimatedTexture::HasFlag(const char* flag) const
{
    const str flags = mData->mAssetName.substr(TAsset::BaseName(mData->mAssetName).length_u());
    return flags.find(str(flag)) >= 0;
}

// Acts only on a texture not loaded yet, which is why the getters below can call it each time.
void TAnimatedTexture::LoadNow()
{
    if (GetStatus() == kNotLoaded)
        InternalLoadNow();
}

// Loads first, because the frame count to compare with is known only then. -1 means no frame;
// other numbers outside the list leave the current frame as it was.
void TAnimatedTexture::SetCurrentFrame(int index)
{
    LoadNow();
    if (index < -1 || index >= mData->GetFrameCount())
        return;
    mData->mCurrentFrame = index;
}

int TAnimatedTexture::GetNumFrames()
{
    LoadNow();
    return mData->GetFrameCount();
}

// Does not load, so callers that need the frames call LoadNow before. The pointer refers into
// mFrames and is good only until the frames are cleared or added to.
const TAnimationFrame* TAnimatedTexture::GetFrame(int index) const
{
    return mData->IsValidFrame(index) ? &mData->mFrames[size_t(index)] : nullptr;
}

// Width and height become right and bottom edges: x 32, y 0, w 32, h 64 gives (32, 0, 64, 64). An
// unknown index gives an empty rectangle.
TRect TAnimatedTexture::GetFrameRect(int index)
{
    LoadNow();
    const TAnimationFrame* frame = GetFrame(index);
    return frame ? TRect(frame->mX, frame->mY, frame->mX + frame->mW, frame->mY + frame->mH) : TRect(0, 0, 0, 0);
}

TPoint TAnimatedTexture::GetRegistrationPoint(int index)
{
    LoadNow();
    const TAnimationFrame* frame = GetFrame(index);
    return frame ? TPoint(frame->mRegX, frame->mRegY) : TPoint(0, 0);
}

// Either pointer may be null if that value isn't wanted. When the frame or the name is unknown,
// both targets stay untouched. Of several anchors with one name, the first is used.
bool TAnimatedTexture::GetAnchorPoint(int index, const str& name, int* x, int* y)
{
    LoadNow();
    const TAnimationFrame* frame = GetFrame(index);
    if (!frame)
        return false;
    for (const TAnimationAnchor& anchor : frame->mAnchors)
    {
        if (!(anchor.mName == name))
            continue;
        if (x)
            *x = anchor.mX;
        if (y)
            *y = anchor.mY;
        return true;
    }
    return false;
}

TKeyFramedAnimationPtr TAnimatedTexture::Get2dAnimation(const str& name)
{
    LoadNow();
    auto it = mData->mTimelines.find(name);
    return it == mData->mTimelines.end() ? nullptr : it->second;
}

// Both lists are tested because mFrameTextures may be shorter than mFrames; the caller has to
// expect null.
TTexturePtr TAnimatedTexture::GetCurrentFrameTexture()
{
    LoadNow();
    const int current = mData->mCurrentFrame;
    if (!mData->IsValidFrame(current) || size_t(current) >= mData->mFrameTextures.size())
        return nullptr;
    return mData->mFrameTextures[size_t(current)];
}

// Ties the timeline to this texture and stores it by name, replacing an earlier one of the same
// name.
void TAnimatedTexture::AddTimeline(const TKeyFramedAnimationPtr& timeline)
{
    timeline->SetTexture(GetRef());
    mData->mTimelines[timeline->GetName()] = timeline;
}

// Makes the timeline "main" that shows each frame once in order: three frames give key frames 0, 1
// and 2. It reads the frames present now, so the file readers call it after adding theirs.
void TAnimatedTexture::SetDefaultTimeline()
{
    auto timeline = std::make_shared<TKeyFramedAnimation>(str("main"), kDefaultTimelineFrameTime);
    for (int i = 0; i < mData->GetFrameCount(); ++i)
    {
        T2dKeyFrame keyFrame;
        keyFrame.mTime = T2dKeyFrame::kTimeDefault;
        keyFrame.mFrame = i;
        keyFrame.mKind = T2dKeyFrame::kFrame;
        timeline->GetKeyFrames().PushBack(keyFrame);
    }
    AddTimeline(timeline);
}

// The width of the current frame, not of the sheet, and 0 when no frame is shown. A negative width
// is raised to 0 first, since -5 would become 4294967291 as an unsigned number.
uint32_t TAnimatedTexture::GetWidth()
{
    LoadNow();
    const TAnimationFrame* frame = GetFrame(mData->mCurrentFrame);
    return frame ? uint32_t(std::max(frame->mW, 0)) : 0;
}

uint32_t TAnimatedTexture::GetHeight()
{
    LoadNow();
    const TAnimationFrame* frame = GetFrame(mData->mCurrentFrame);
    return frame ? uint32_t(std::max(frame->mH, 0)) : 0;
}

} // namespace VT51
