#include "core/widgets/window_picture.h"

#include "ox/oxos.h"
#include "ox/texture.h"

namespace VT51 {

namespace {

// The file part of a texture name (loading options follow a "?").
str FileOf(const str& name)
{
    const int flags = name.find(uint32_t('?'));
    return flags < 0 ? name : name.substr(0, flags);
}

} // namespace

std::shared_ptr<TTexture> oxGetWindowPicture(const str& name, const str& maskName)
{
    if (name.empty())
        return nullptr;
    std::shared_ptr<TTexture> texture = maskName.empty() ? TTexture::Get(name) : TTexture::GetMerged(name, maskName);
    if (!texture)
    {
        if (maskName.empty())
            oxWriteDbg(str::getFormatted("Window picture not found: %s", FileOf(name)));
        else
            oxWriteDbg(str::getFormatted("Window picture not found: %s (with mask %s)", FileOf(name), maskName));
    }
    return texture;
}

} // namespace VT51
