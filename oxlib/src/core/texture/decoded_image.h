// A decoded image file as the texture loader handles it: BGRA pixels owned until destruction
// and handed back to the reader that made them.
#pragma once

#include "ox/str.h"

#include <cstdint>

namespace VT51 {

enum class EImageKind
{
    kUnknown,
    kPvr,
    kPng,
    kJpeg,
    kJp2
};

// The kind of a resolved texture file: the first of ".pvz"/".pvr", ".png", ".jpg", ".jp2"
// that occurs anywhere in its name.
EImageKind TextureImageKind(const str& fileName);

class TDecodedImage
{
public:
    TDecodedImage() = default;
    ~TDecodedImage();
    TDecodedImage(const TDecodedImage&) = delete;
    TDecodedImage& operator=(const TDecodedImage&) = delete;

    // Decodes the file with the reader of its kind (PNG, JPEG or JPEG-2000); false when the
    // kind has no reader here or the reader fails, which it does at once for an image wider or
    // higher than maxSide.
    bool Decode(const str& fileName, EImageKind kind, int32_t maxSide);

    uint8_t* Pixels() const { return mPixels; }
    int32_t Width() const { return mWidth; }
    int32_t Height() const { return mHeight; }
    bool HasAlpha() const { return mHasAlpha; }
    // The function that frees the pixels (the reader's own).
    using TFreePixels = void (*)(uint8_t*);
    // Hands the pixels over with the function that frees them; the image keeps none.
    uint8_t* Release(TFreePixels* freePixels);

private:
    uint8_t* mPixels = nullptr;
    int32_t mWidth = 0;
    int32_t mHeight = 0;
    bool mHasAlpha = false;
    TFreePixels mFree = nullptr;
};

// Sets every pixel's alpha byte of the colour image to the red byte of the mask pixel at the
// same row and column, over the area both cover. Images of different sizes are merged over
// that common area and reported with the two names.
void MergeMaskIntoAlpha(TDecodedImage& color, const TDecodedImage& mask, const str& colorName, const str& maskName);

} // namespace VT51
