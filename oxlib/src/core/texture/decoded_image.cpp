/*
 * Sorts image files by name, decodes them into pixels in memory and merges a mask picture into
 * another picture's alpha. Each decoded image keeps its pixels together with the matching free
 * function; the destructor uses that pair unless Release has handed it out.
 */
#include "core/texture/decoded_image.h"

#include "ox/imagefile.h"
#include "ox/oxos.h"

#include <algorithm>

namespace VT51 {

EImageKind TextureImageKind(const str& fileName)
{
    // The order of the tests decides for names with several extensions: "a.jpg.png" is a PNG.
    if (fileName.find(".pvz") >= 0 || fileName.find(".pvr") >= 0)
        return EImageKind::kPvr;
    if (fileName.find(".png") >= 0)
        return EImageKind::kPng;
    if (fileName.find(".jpg") >= 0)
        return EImageKind::kJpeg;
    if (fileName.find(".jp2") >= 0)
        return EImageKind::kJp2;
    return EImageKind::kUnknown;
}

TDecodedImage::~TDecodedImage()
{
    if (mPixels && mFree)
        mFree(mPixels);
}

uint8_t* TDecodedImage::Release(TFreePixels* freePixels)
{
    *freePixels = mFree;
    // Clearing the member keeps the destructor from freeing the block a second time; from here the
    // caller must free it with the returned function.
    uint8_t* pixels = mPixels;
    mPixels = nullptr;
    return pixels;
}

bool TDecodedImage::Decode(const str& fileName, EImageKind kind, int32_t maxSide)
{
    bool ok = false;
    switch (kind)
    {
    case EImageKind::kPng:
        ok = EzPngLoadImage(fileName, &mPixels, &mWidth, &mHeight, nullptr, &mHasAlpha, maxSide);
        // Set even when the reader fails, which does no harm because the pixels are then nulled
        // and the destructor needs both.
        mFree = &EzPngFreeImage;
        break;
    case EImageKind::kJpeg:
        ok = EzJpegLoadImage(fileName, &mPixels, &mWidth, &mHeight, maxSide);
        mHasAlpha = false;
        mFree = &EzJpegFreeImage;
        break;
    case EImageKind::kJp2:
        ok = EzJp2LoadImage(fileName, &mPixels, &mWidth, &mHeight, &mHasAlpha, maxSide);
        mFree = &EzJp2FreeImage;
        break;
    default: break;
    }
    if (!ok)
        mPixels = nullptr; // a failed reader leaves no block to free
    return ok && mPixels;
}

void MergeMaskIntoAlpha(TDecodedImage& color, const TDecodedImage& mask, const str& colorName, const str& maskName)
{
    // With a 64 by 64 colour image and a 32 by 64 mask, only the left 32 columns change; the
    // others keep their alpha.
    const int32_t width = std::min(color.Width(), mask.Width());
    const int32_t height = std::min(color.Height(), mask.Height());
    if (color.Width() != mask.Width() || color.Height() != mask.Height())
        oxWriteDbg(
            str::getFormatted("ERROR: Attempting to merge two textures that don't have identical dimensions! [%s][%s]",
                              colorName, maskName));
    // Bytes are blue, green, red, alpha: the mask's red is byte 2, the alpha byte 3.
    for (int32_t y = 0; y < height; ++y)
    {
        // Each image steps by its own width, so rows stay aligned when the widths differ.
        uint8_t* out = color.Pixels() + size_t(y) * size_t(color.Width()) * 4;
        const uint8_t* in = mask.Pixels() + size_t(y) * size_t(mask.Width()) * 4;
        for (int32_t x = 0; x < width; ++x)
            out[size_t(x) * 4 + 3] = in[size_t(x) * 4 + 2];
    }
}

} // namespace VT51
