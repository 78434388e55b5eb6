// The texture of a picture that a window's style or script names (images, button states and
// masks, slider parts).
#pragma once

#include <memory>

#include "ox/str.h"

namespace VT51 {

class TTexture;

// The named picture, merged with the mask picture when a mask is named. A name with no picture
// behind it answers empty, the file named in the texture layer's debug line (once a name), so
// that a window left blank by a misspelt name can be traced. An empty name answers empty quietly.
std::shared_ptr<TTexture> oxGetWindowPicture(const str& name, const str& maskName = str());

} // namespace VT51
