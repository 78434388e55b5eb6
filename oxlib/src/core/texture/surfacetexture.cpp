// Surface textures: name resolution, the look-ups that make and register them, loading and
// the accessors.
#include "ox/surfacetexture.h"

#include <mutex>
#include <set>

#include "core/texture/texturedata.h"
#include "ox/assetmanager.h"
#include "ox/file.h"
#include "ox/oxos.h"
#include "ox/strformat.h"

namespace VT51 {
namespace {

// Image extensions in the order a name without one is tried.
constexpr const char* kImageExtensions[] = {".pvz", ".pvr", ".jpg", ".png", ".jp2"};

bool EndsWithImageExtension(const str& base)
{
    // Every extension in the table is four characters long, so comparing the last four is enough.
    const int length = base.length_u();
    if (length < 4)
        return false;
    const str tail = base.substr(length - 4);
    for (const char* extension : kImageExtensions)
        if (tail == extension)
            return true;
    return false;
}

// A picture asked for by a name no file answers to: whoever asked gets nothing to draw, so the
// file is told (without its loading options), once per file (some screens ask every frame).
void ReportMissingPicture(const str& name)
{
    // "ui/a.png?noqueue" and "ui/a.png" are both reported as "ui/a.png", hence only once.
    const int flags = name.find(uint32_t('?'));
    const str file = flags < 0 ? name : name.substr(0, flags);
    static std::mutex sLock;
    static std::set<str> sReported;
    {
        // Guards the shared set against callers on other threads; it is let go before the message
        // is written.
        std::lock_guard lock(sLock);
        if (!sReported.insert(file).second)
            return;
    }
    oxWriteDbg(str::getFormatted("Texture: no picture file for \"%s\"; nothing is drawn for it.", file));
}

} // namespace

TSurfaceTexture::TSurfaceTexture() : mData(NewTextureData()) {}

void TSurfaceTexture::TDataRelease::operator()(TTextureData* data) const
{
    DeleteTextureData(data);
}

TSurfaceTexture::~TSurfaceTexture()
{
    if (IsLocked())
        Unlock();
    // A nameless texture was registered under a handle made from its pointer, so the entry is
    // removed by the same handle. Left behind, it could be mistaken for a later texture at the
    // same address.
    if (mData && mData->mName.empty())
    {
        if (TAssetManager* manager = TAssetManager::GetInstance())
            manager->RemoveAsset(TTextureData::RawTextureHandle(this));
    }
}

str TSurfaceTexture::Find(const str& name)
{
    const int flagStart = name.find('?');
    const str base = flagStart < 0 ? name : name.substr(0, flagStart);
    const str flags = flagStart < 0 ? str() : name.substr(flagStart);
    // A file that exists under the exact name must still carry an image extension; otherwise the
    // answer is empty and no extension is tried on top of it.
    if (TFile::Exists(base))
        return EndsWithImageExtension(base) ? name : str();
    for (const char* extension : kImageExtensions)
    {
        // With only "ui/logo.png" on disk, "ui/logo?noqueue" resolves to "ui/logo.png?noqueue". If
        // a .jpg stood beside it, the .jpg would win by table order.
        const str file = base + extension;
        if (TFile::Exists(file))
            return file + flags;
    }
    return str();
}

TSurfaceTexturePtr TSurfaceTexture::Get(const str& name, bool loadNow)
{
    // Find only proves here that a file answers. The look-up, the registration and mName all use
    // the name as it was asked for, options included.
    if (Find(name).empty())
    {
        ReportMissingPicture(name);
        return nullptr;
    }
    if (TTexturePtr live = TTexture::InternalGet(name))
    {
        // Null when the live texture under this name is of another kind, and that null is what the
        // caller gets.
        TSurfaceTexturePtr surface = live->GetCast<TSurfaceTexture>();
        if (surface && loadNow)
        {
            surface->LoadIfNotLoaded();
            // A texture whose load failed stays registered; asked for at once it is refused.
            if (surface->GetStatus() == kFailed)
                return nullptr;
        }
        return surface;
    }
    const int flagStart = name.find('?');
    // The search starts at the '?', so a path that merely contains the word does not count. The
    // result also goes to InternalNew as doNotRegister: such a texture belongs to its caller alone
    // and is not shared by name.
    const bool noQueue = flagStart >= 0 && name.find(str("noqueue"), str::StrFlag(), flagStart) >= 0;
    TSurfaceTexturePtr texture = InternalNew(name, noQueue);
    texture->mData->mName = name;
    texture->mData->SetFlag(TTextureData::kAlphaFromImage, true);
    // A "noqueue" texture loads on first use: every accessor that needs it loads it then.
    if (!noQueue)
        texture->QueueToLoad(loadNow);
    if (loadNow && texture->GetStatus() == kFailed)
        return nullptr;
    return texture;
}

TSurfaceTexturePtr TSurfaceTexture::GetMerged(const str& name, const str& maskName, bool loadNow)
{
    for (const str* part : {&name, &maskName})
    {
        if (Find(*part).empty())
        {
            ReportMissingPicture(*part);
            return nullptr;
        }
    }
    // The key joins both names, so one colour picture with two masks makes two textures. mName
    // keeps the colour file alone, because Process hands the two files to LoadFile separately.
    const str key = name + "?mask=" + maskName;
    if (TTexturePtr live = TTexture::InternalGet(key))
        return live->GetCast<TSurfaceTexture>();
    TSurfaceTexturePtr texture = InternalNew(key, false);
    texture->mData->SetFlag(TTextureData::kHasAlpha, true);
    texture->mData->mName = name;
    texture->mData->mMaskName = maskName;
    // Without loadNow nothing is queued here; the first accessor that calls LoadIfNotLoaded does
    // the loading.
    if (loadNow)
    {
        texture->LoadIfNotLoaded();
        if (texture->GetStatus() == kFailed)
            return nullptr;
    }
    return texture;
}

TSurfaceTexturePtr TSurfaceTexture::Create(uint32_t width, uint32_t height, bool hasAlpha, ETextureTypes type,
                                           bool doNotRegister, bool clear, const str& name)
{
    TSurfaceTexturePtr texture = InternalNew(name, doNotRegister);
    TTextureData& data = *texture->mData;
    data.mName = name;
    data.SetFlag(TTextureData::kHasAlpha, hasAlpha);
    switch (type)
    {
    case kTextureRenderTarget: data.SetFlag(TTextureData::kRenderTarget, true); break;
    case kTextureMarked: data.SetFlag(TTextureData::kFlag64, true); break;
    case kTextureSlow: data.SetFlag(TTextureData::kSlow, true); break;
    case kTextureNoRestore: data.SetFlag(TTextureData::kNoRestore, true); break;
    case kTextureMarkedNoRestore: data.SetFlag(TTextureData::kFlag64 | TTextureData::kNoRestore, true); break;
    default: break;
    }
    if (!data.CreateTexture(width, height, clear))
        return nullptr;
    // FixUV compares sizes, so it must follow CreateTexture. The kLoaded status then keeps the
    // accessors from trying to load a file for a texture made in memory.
    texture->FixUV();
    texture->MarkMemoryUsed();
    texture->SetStatus(kLoaded);
    return texture;
}

TSurfaceTexturePtr TSurfaceTexture::FromTexture(const TTexturePtr& texture)
{
    if (!texture)
        return nullptr;
    if (TSurfaceTexturePtr surface = texture->GetCast<TSurfaceTexture>())
        return surface;
    // Follows the chain of backing textures until a surface texture turns up or the chain ends,
    // which gives null.
    if (TTexturePtr backing = texture->GetBackingTexture())
        return FromTexture(backing);
    return nullptr;
}

TSurfaceTexturePtr TSurfaceTexture::InternalNew(const str& name, bool doNotRegister)
{
    auto texture = std::make_shared<TSurfaceTexture>();
    if (!doNotRegister)
    {
        // The handle gives each nameless texture a key of its own, where an empty name would be
        // shared by them all.
        if (TAssetManager* manager = TAssetManager::GetInstance())
            manager->AddAsset(name.empty() ? TTextureData::RawTextureHandle(texture.get()) : name, texture, false);
    }
    return texture;
}

TSurfaceTexturePtr TSurfaceTexture::GetRef()
{
    return GetCast<TSurfaceTexture>();
}

void TSurfaceTexture::Free()
{
    if (IsLocked())
        Unlock();
    // Quads of this texture still waiting to be drawn are drawn while it still leads to its data.
    if (mData)
        mData->WillChange();
    // From here on the size accessors answer 0, the name is empty and DrawSprite draws nothing.
    mData.reset();
}

void TSurfaceTexture::FixUV()
{
    if (!mData)
        return;
    TTextureData& data = *mData;
    if (data.mWidth == data.mInternalWidth && data.mHeight == data.mInternalHeight)
    {
        data.SetFlag(TTextureData::kPartial, false);
        return;
    }
    data.SetFlag(TTextureData::kPartial, true);
    // A 100 by 60 picture in a 128 by 64 surface gets 0.78125 and 0.9375 as its right and bottom
    // edges. An internal size of 0 gives 0 instead of a division by zero.
    data.mUV[2] = data.mInternalWidth ? float(data.mWidth) / float(data.mInternalWidth) : 0.0f;
    data.mUV[3] = data.mInternalHeight ? float(data.mHeight) / float(data.mInternalHeight) : 0.0f;
}

void TSurfaceTexture::Release()
{
    if (mData)
        mData->Release();
}

void TSurfaceTexture::Restore()
{
    if (!mData)
        return;
    mData->Restore();
    // Only contents that can be read from a file again are queued; nameless textures and those
    // marked kNoRestore get no reload.
    if (!(mData->mFlags & TTextureData::kNoRestore) && !mData->mName.empty())
        QueueToLoad(false);
}

bool TSurfaceTexture::Process()
{
    // The mask name is filled by GetMerged; a texture from Get leaves it unset. On failure the UVs
    // and the memory accounting stay untouched.
    if (!mData || !mData->LoadFile(mData->mName, mData->mMaskName))
        return false;
    FixUV();
    MarkMemoryUsed();
    return true;
}

void TSurfaceTexture::LoadIfNotLoaded()
{
    // Only kNotLoaded starts a load, so a texture that failed is not tried again on each access.
    if (GetStatus() == kNotLoaded)
        InternalLoadNow();
}

bool TSurfaceTexture::IsLocked()
{
    return mData && mData->IsLocked();
}

// The size belongs to the loading thread until the status says the load has ended (the status
// is published after the size is written), so the status is asked first: a texture still
// waiting for the loader is waited for, and only then is its size read.
uint32_t TSurfaceTexture::GetWidth()
{
    LoadIfNotLoaded();
    return mData ? mData->mWidth : 0;
}

uint32_t TSurfaceTexture::GetHeight()
{
    LoadIfNotLoaded();
    return mData ? mData->mHeight : 0;
}

str TSurfaceTexture::GetName()
{
    return mData ? mData->mName : str();
}

bool TSurfaceTexture::IsSlow()
{
    LoadIfNotLoaded();
    return mData && mData->IsSlow();
}

bool TSurfaceTexture::IsRenderTarget()
{
    // Answered from the flags as they stand, without starting a load.
    return mData && mData->IsRenderTarget();
}

bool TSurfaceTexture::HasAlpha()
{
    LoadIfNotLoaded();
    return mData && mData->HasAlpha();
}

bool TSurfaceTexture::IsNoRotate()
{
    return mData && mData->IsNoRotate();
}

bool TSurfaceTexture::GetUV(float uv[4], bool& rotated)
{
    // Does not load either. On false, uv and rotated are left as the caller had them, so they must
    // not be read as a result.
    if (!mData || !mData->IsPartial())
        return false;
    for (int i = 0; i < 4; ++i)
        uv[i] = mData->mUV[i];
    rotated = false;
    return true;
}

TTextureData* TSurfaceTexture::GetDeviceData()
{
    LoadIfNotLoaded();
    // The texture keeps ownership; the pointer is good only until Free or the destructor.
    return mData.get();
}

TPoint TSurfaceTexture::GetInternalSize()
{
    LoadIfNotLoaded();
    // This is the size of the storage, which can exceed GetWidth and GetHeight when the picture
    // fills only part of it.
    return mData ? mData->InternalSize() : TPoint(0, 0);
}

} // namespace VT51
