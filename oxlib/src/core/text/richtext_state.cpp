// The markup state: font and justification stacks, style flags, link and outline, and the
// meaning of each tag.
#include "core/text/richtext_tags.h"
#include "ox/textgraphic.h"

namespace VT51 {

using namespace oxRichText;

void TTextState::Reset()
{
    mFontDepth = 0;
    mBold = mItalic = mUnderline = false;
    mJustifyDepth = 0;
    // -1 stands for no alignment from markup, in which case the layout uses the graphic's
    // alignment flags.
    mJustify[0] = -1;
    mLinkId = str();
    mLinkColor = TColor();
    mOutlineSize = 0.0f;
    mOutlineColor = TColor();
    mTracking = 0;
}

// The depth grows even when the stack is full and the font is not stored, so that each later pop
// still undoes its own push.
void TTextState::PushFont(const TFont& font)
{
    ++mFontDepth;
    if (mFontDepth < kStackSize)
        mFonts[mFontDepth] = font;
}

// A closing tag without an opening one is ignored, which keeps the depth from going below the base
// entry.
void TTextState::PopFont()
{
    if (mFontDepth > 0)
        --mFontDepth;
}

void TTextState::PushJustify(int justify)
{
    ++mJustifyDepth;
    if (mJustifyDepth < kStackSize)
        mJustify[mJustifyDepth] = justify;
}

void TTextState::PopJustify()
{
    if (mJustifyDepth > 0)
        --mJustifyDepth;
}

// Style changes are stored here, while anything that moves or ends the line goes back to the
// layout in the effect. IsTag compares prefixes, so the order of tests matters: "br" must come
// before "b", or a line break would turn on bold. An unknown tag changes nothing.
TTagEffect TTextState::ParseTag(const str& tag)
{
    TTagEffect effect;
    str value;
    if (IsTag(tag, "br"))
    {
        effect.endsLine = effect.lineBreakTag = true;
        if (GetAttribute(tag, "pad", &value))
            effect.pad = value.to_int();
    }
    else if (IsTag(tag, "/p"))
    {
        effect.endsLine = effect.lineBreakTag = true;
    }
    else if (IsTag(tag, "a"))
    {
        if (GetAttribute(tag, "id", &value))
            mLinkId = value;
        // Without a colour of its own, the link takes that of the font in force at this tag.
        mLinkColor = GetAttribute(tag, "color", &value) ? ParseColor(value, false) : CurrentFont().color;
    }
    else if (IsTag(tag, "/a"))
    {
        mLinkId = str();
        mLinkColor = CurrentFont().color;
    }
    else if (IsTag(tag, "b"))
        mBold = true;
    else if (IsTag(tag, "/b"))
        mBold = false;
    else if (IsTag(tag, "i"))
        mItalic = true;
    else if (IsTag(tag, "/i"))
        mItalic = false;
    else if (IsTag(tag, "u"))
        mUnderline = true;
    else if (IsTag(tag, "/u"))
        mUnderline = false;
    else if (IsTag(tag, "cursor"))
        effect.cursor = true;
    else if (IsTag(tag, "center") || IsTag(tag, "left") || IsTag(tag, "right"))
    {
        PushJustify(IsTag(tag, "center") ? 1 : IsTag(tag, "left") ? 0 : 2);
        // The layout reads the new alignment only after finishing the current line, so text before
        // the tag keeps the old one.
        effect.endsLine = effect.justify = true;
    }
    else if (IsTag(tag, "/center") || IsTag(tag, "/left") || IsTag(tag, "/right"))
    {
        PopJustify();
        effect.endsLine = effect.justify = true;
    }
    else if (IsTag(tag, "font"))
    {
        // Starting from a copy lets attributes that are not given carry over: a tag with only a
        // colour keeps the size and face around it.
        TFont font = CurrentFont();
        if (GetAttribute(tag, "size", &value))
            font.size = unsigned(value.to_int());
        if (GetAttribute(tag, "color", &value))
            font.color = ParseColor(value, true);
        if (GetAttribute(tag, "face", &value))
            font.name = value;
        PushFont(font);
    }
    else if (IsTag(tag, "/font"))
    {
        PopFont();
    }
    else if (IsTag(tag, "outline"))
    {
        if (GetAttribute(tag, "color", &value))
            mOutlineColor = ParseColor(value, false);
        // A missing track means narrow, but an unrecognised value leaves the tracking as it was.
        if (!GetAttribute(tag, "track", &value) || value == "narrow")
            mTracking = 0;
        else if (value == "wide")
            mTracking = 1;
        mOutlineSize = GetAttribute(tag, "size", &value) ? float(value.to_int()) : 2.0f;
    }
    else if (IsTag(tag, "/outline"))
    {
        mOutlineSize = 0.0f;
        mOutlineColor = TColor();
        mTracking = 0;
    }
    else if (IsTag(tag, "tab"))
    {
        // Without a position the tab goes to 0, which is a real target, since the layout acts on
        // any value from 0 up.
        effect.tab = GetAttribute(tag, "pos", &value) ? value.to_int() : 0;
    }
    return effect;
}

} // namespace VT51
