#include "core/texture/texturedata.h"

#include "ox/oxos.h"

#include <cstdint>

namespace VT51 {
namespace {

TTextureChangeListener* sChangeListener = nullptr;

} // namespace

void TTextureData::SetChangeListener(TTextureChangeListener* listener)
{
    sChangeListener = listener;
}

void TTextureData::TellListener(TTextureChangeListener::EAccess access) const
{
    if (sChangeListener)
        sChangeListener->OnTextureAccess(*this, access);
}

bool TTextureData::PvrLoadImage(const str& fileName, const str& maskName)
{
    oxWriteDbg(str::getFormatted("PVR textures can not be loaded on devices other than iPhone. Color = %s\tAlpha = %s",
                                 fileName, maskName));
    return false;
}

str TTextureData::RawTextureHandle(const TTexture* texture)
{
    // The whole address: two textures whose addresses share their low 32 bits must not share a key.
    return str::getFormatted("%x:tex:r", static_cast<unsigned long long>(reinterpret_cast<uintptr_t>(texture)));
}

} // namespace VT51
