#include "core/texture/texturedata.h"

#include "ox/oxos.h"

#include <algorithm>
#include <cstdint>
#include <vector>

namespace VT51 {
namespace {

// Every draw cache alive (one a renderer; a test may make more), in the order they came.
std::vector<TTextureChangeListener*>& ChangeListeners()
{
    static std::vector<TTextureChangeListener*> sListeners;
    return sListeners;
}

} // namespace

void TTextureData::AddChangeListener(TTextureChangeListener* listener)
{
    std::vector<TTextureChangeListener*>& listeners = ChangeListeners();
    if (listener && std::find(listeners.begin(), listeners.end(), listener) == listeners.end())
        listeners.push_back(listener);
}

void TTextureData::RemoveChangeListener(TTextureChangeListener* listener)
{
    std::vector<TTextureChangeListener*>& listeners = ChangeListeners();
    listeners.erase(std::remove(listeners.begin(), listeners.end(), listener), listeners.end());
}

void TTextureData::TellListener(TTextureChangeListener::EAccess access) const
{
    // By index: a listener told draws what it holds, which may tell the listeners again.
    const std::vector<TTextureChangeListener*>& listeners = ChangeListeners();
    for (size_t i = 0; i < listeners.size(); ++i)
        listeners[i]->OnTextureAccess(*this, access);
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
