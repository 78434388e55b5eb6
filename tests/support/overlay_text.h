// The overlay's text sprites as the player sees them: which one shows a label's text, and where
// its words lie on the screen (a text sprite draws its graphic from the middle of its own box,
// and the laid-out text lies within the graphic's box).
#pragma once

#include <memory>

#include "ox/rect.h"
#include "toolkit/localstring.h"
#include "toolkit/spriteholder.h"
#include "toolkit/spritetext.h"

namespace VT51::Testing {

// The visible overlay text sprite showing the label's text; null when none shows it.
inline const TSpriteText* ShownOverlayText(const char* label)
{
    const TSpriteHolder* overlay = TSpriteHolder::GetInstance();
    if (!overlay)
        return nullptr;
    const str text = LocalString(label);
    for (const TSpritePtr& sprite : overlay->GetSprites())
    {
        const auto* shown = dynamic_cast<const TSpriteText*>(sprite.get());
        if (shown && shown->IsVisible() && shown->mTextGraphic && shown->mTextGraphic->GetText() == text)
            return shown;
    }
    return nullptr;
}

inline TRect DrawnTextRect(const TSpriteText& sprite)
{
    const TRect& box = sprite.mBox;
    TRect bounds;
    sprite.mTextGraphic->GetTextBounds(&bounds, 1.0f);
    const int x = (box.left + box.right) / 2, y = (box.top + box.bottom) / 2;
    return TRect(x + bounds.left, y + bounds.top, x + bounds.right, y + bounds.bottom);
}

} // namespace VT51::Testing
