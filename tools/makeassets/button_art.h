// Push-button pictures: a dark rim around a vertical blend, with a soft highlight near the top;
// a pressed state moves the face down a little.
#pragma once

#include <span>
#include <string>

#include "canvas.h"

namespace makeassets {

struct TButtonArt
{
    const char* name;
    int width, height;
    TRgba top, bottom;
    float press; // pixels the face moves down (the pressed state)
};

// Saves each button as <folder>/<name>.png with the corner radius; false when a file fails.
bool SaveButtons(const std::string& folder, std::span<const TButtonArt> buttons, float radius);

} // namespace makeassets
