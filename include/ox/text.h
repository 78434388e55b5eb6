// TText: the window that shows rich text (markup, fonts, colours, links) laid out in its own
// rectangle ("Text" in layout scripts; a button's caption is a child text named "label"; the
// text entry derives from it). Its text comes from the style key "label", normally a
// string-table label resolved to the localised text when the window is made: "#word" shows
// "word" as written, a number shows unchanged, anything else is looked up.
//
// A press and release on the same link runs the command of the button the link names
// (<a id="okbutton">OK</a> presses the dialog's button "okbutton"); the link under the pointer
// is highlighted.
//
// Style keys: "label", "font" ({name, size, colour}; default "__DEFAULT", 16, green), "flags"
// (or "defflags"; kHAlignCenter and the rest of ox/textgraphic.h added together), "padding",
// "rotation" (degrees), "rotationOriginX", "rotationOriginY", "rotationAlign".
#pragma once

#include <memory>
#include <string_view>

#include "ox/color.h"
#include "ox/str.h"
#include "ox/window.h"

namespace VT51 {

class TTextGraphic;

class TText : public TWindow
{
    OX_DYNAMIC_CLASS(TText, TWindow)

    // mark: sets the flag kScreenMark (the script factory and the text entry pass false).
    explicit TText(bool mark = false);
    ~TText() override;

    void Init(TWindowStyle& style) override;
    void Draw() override;
    // Scrolls by a fraction of the lines that do not fit (plus half a line of margin).
    void SetScroll(float fraction, float) override;
    bool OnMouseDown(const TPoint& point) override;
    bool OnMouseUp(const TPoint& point) override;
    bool OnMouseMove(const TPoint& point) override;
    bool OnMouseLeave() override;

    // Shows the text; an unchanged text does nothing. Nothing without a graphic.
    virtual void SetText(const str& text);
    // SetText for UTF-8 bytes, copied into the graphic's own storage: a text that changes every
    // frame (a score, a clock) and fits the storage an earlier text took changes without the
    // heap. Not markup-escaped, as SetText.
    void AssignText(std::string_view utf8);
    // The text shown ("" without a graphic).
    virtual str GetText();

    // Makes the graphic (once) and sizes the window to the box; false, making nothing, for a
    // zero width or height.
    bool Create(const str& text, unsigned width, unsigned height, unsigned flags, const str& fontName,
                unsigned fontSize, const TColor& color);
    // Turns the text by the angle about (x, y) in box pixels (a point left of or above the box
    // is negative).
    void SetRotation(float degrees, int x, int y);
    // The bounds of the laid-out text at scale 1; an empty rectangle without a graphic.
    void GetTextBounds(TRect* bounds) const;

    TTextGraphic* GetGraphic() const { return mGraphic.get(); }
    void SetScale(float scale) { mScale = scale; }
    float GetScale() const { return mScale; }
    void SetAlpha(float alpha) { mAlpha = alpha; }
    float GetAlpha() const { return mAlpha; }

protected:
    // The text for a label: "#" strips, numbers stay, other labels come from the string table.
    static str ResolveLabel(const str& label);

    std::unique_ptr<TTextGraphic> mGraphic;
    float mScale = 1.0f;
    float mAlpha = 1.0f;
    float mScrollMargin = 0.5f; // lines
    str mPressedLink;
};

} // namespace VT51
