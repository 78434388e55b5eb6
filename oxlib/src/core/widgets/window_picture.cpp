#include "core/widgets/window_picture.h"

#include "ox/texture.h"

namespace VT51 {

std::shared_ptr<TTexture> oxGetWindowPicture(const str& name, const str& maskName)
{
    if (name.empty())
        return nullptr;
    // A name with no picture behind it is told by the texture layer.
    return maskName.empty() ? TTexture::Get(name) : TTexture::GetMerged(name, maskName);
}

} // namespace VT51
