// Loading an image file into a texture data: name flags, name resolution, decoding, the mask
// merge, the device size limit and the upload.
#include "core/texture/decoded_image.h"
#include "core/texture/texturedata.h"
#include "ox/file.h"
#include "ox/imagefile.h"
#include "ox/oxos.h"
#include "ox/platform.h"
#include "ox/surfacetexture.h"

namespace VT51 {
namespace {

bool HasWord(const str& flags, const char* word)
{
    return flags.find(str(word)) >= 0;
}

// Takes the "mask=<file>" clause out of the flags (with its terminating "," or "?") and
// answers the file; false when there is no such clause.
bool TakeMaskClause(str& flags, str& maskFile)
{
    const int at = flags.find(str("mask="));
    if (at < 0)
        return false;
    const int start = at + 5;
    const int end = flags.find_first_of(",?", start);
    maskFile = flags.substr(start, end < 0 ? -1 : end - start);
    flags.erase(at, end < 0 ? -1 : end + 1 - at);
    return true;
}

// The largest side a texture's image may have, checked by the readers before they decode: the
// device's largest texture, unless the texture is slow or may become slow ("autoslow"), when
// it is a memory image that only the readers' own cap bounds.
int32_t DecodeLimit(bool slow)
{
    const int maxSize = TTexture::GetMaxTextureSize();
    if (slow || maxSize <= 0 || maxSize >= kMaxImageSide || TPlatform::IsEnabled("autoslow"))
        return kMaxImageSide;
    return int32_t(maxSize);
}

} // namespace

bool TTextureData::LoadFile(const str& nameWithFlags, const str& maskName)
{
    str name = nameWithFlags;
    str mask = maskName;
    bool useMask = !mask.empty();
    bool noAlpha = false;

    const int flagStart = name.find('?');
    if (flagStart >= 0)
    {
        str flags = name.substr(flagStart);
        // The mask clause is taken out first, so that words inside its file name are not read
        // as flags; its own effect on the alpha flags comes last, as for any other order.
        const bool maskClause = TakeMaskClause(flags, mask);
        useMask = useMask || maskClause;
        if (HasWord(flags, "slow") || HasWord(flags, "simple"))
            SetFlag(kSlow, true);
        if (HasWord(flags, "norotate"))
            SetFlag2(kNoRotate, true);
        if (HasWord(flags, "noalpha"))
        {
            SetFlag(kHasAlpha | kAlphaFromImage, false);
            noAlpha = true;
        }
        else if (HasWord(flags, "alpha"))
        {
            SetFlag(kHasAlpha, true);
            SetFlag(kAlphaFromImage, false);
        }
        if (HasWord(flags, "mipmap"))
            SetFlag(kMipmap, true);
        if (maskClause)
        {
            SetFlag(kHasAlpha, true);
            SetFlag(kAlphaFromImage, false);
        }
        name = name.substr(0, flagStart);
    }

    const str file = TSurfaceTexture::Find(name);
    if (file.empty())
    {
        oxWriteDbg(str::getFormatted("Texture %s: no image file of that name", nameWithFlags));
        return false;
    }
    str maskFile;
    if (useMask)
    {
        maskFile = TSurfaceTexture::Find(mask);
        if (maskFile.empty())
        {
            oxWriteDbg(str::getFormatted("Texture %s: no mask image named %s", nameWithFlags, mask));
            return false;
        }
    }

    const EImageKind kind = TextureImageKind(file);
    if (kind == EImageKind::kPvr)
    {
        mName = nameWithFlags;
        mMaskName = maskFile;
        return PvrLoadImage(file, maskFile);
    }
    if (kind == EImageKind::kJpeg && !useMask)
    {
        const str besideMask = file.substr(0, file.find(str(".jpg"), str::kReverse)) + ".mask.png";
        if (TFile::Exists(besideMask))
        {
            maskFile = besideMask;
            useMask = true;
            if (!noAlpha)
                SetFlag(kHasAlpha, true);
        }
    }
    // The readers check it on the headers, before decoding; the mask is merged into the image,
    // so it is held to the same limit.
    const int32_t sizeLimit = DecodeLimit(IsSlow());
    TDecodedImage image;
    if (!image.Decode(file, kind, sizeLimit))
        return false;
    if (kind == EImageKind::kJp2)
        SetFlag(kNoRestore, true);
    if ((kind == EImageKind::kPng || kind == EImageKind::kJp2) && (mFlags & kAlphaFromImage))
        SetFlag(kHasAlpha, image.HasAlpha());

    if (useMask)
    {
        const EImageKind maskKind = TextureImageKind(maskFile);
        if (maskKind != EImageKind::kPng && maskKind != EImageKind::kJpeg)
        {
            // The merge reads decoded colour pixels; compressed and JPEG-2000 masks have none here.
            oxWriteDbg(str::getFormatted("Texture %s: the mask %s is neither a PNG nor a JPEG image", nameWithFlags,
                                         maskFile));
            return false;
        }
        TDecodedImage maskImage;
        if (!maskImage.Decode(maskFile, maskKind, sizeLimit))
            return false;
        MergeMaskIntoAlpha(image, maskImage, nameWithFlags, maskName);
    }

    // An image larger than the device takes got past the reader only as a memory texture.
    const uint32_t width = uint32_t(image.Width()), height = uint32_t(image.Height());
    const int maxSize = TTexture::GetMaxTextureSize();
    if (maxSize > 0 && (width > uint32_t(maxSize) || height > uint32_t(maxSize)))
        SetFlag(kSlow, true);

    mName = nameWithFlags;
    mMaskName = maskFile;
    // A memory texture (an atlas's source, most often) keeps the decoded block itself: no
    // second block of the same size, cleared and then copied into.
    if (IsSlow() && TakeMemoryImage(image))
        return true;
    if (!CreateTexture(width, height, false))
        return false;
    return FillSurface(width, height, reinterpret_cast<const TColor32*>(image.Pixels()));
}

} // namespace VT51
