// TText: a rich-text label window with links that press buttons.
#include "ox/text.h"

#include <algorithm>

#include "core/window/screen_invalidation.h"
#include "ox/button.h"
#include "ox/luatable.h"
#include "ox/modalwindow.h"
#include "ox/oxos.h"
#include "ox/platform.h"
#include "ox/renderer.h"
#include "ox/strformat.h"
#include "ox/stringtable.h"
#include "ox/textgraphic.h"
#include "ox/windowmanager.h"
#include "ox/windowstyle.h"

namespace VT51 {

namespace {

const TColor kDefaultTextColor(0.0f, 1.0f, 0.0f, 1.0f);
constexpr unsigned kDefaultFontSize = 16;
constexpr unsigned kFontSizeForZero = 12;

// Whether layout texts are looked up in the string table (read without changing it).
bool StringTableEnabled()
{
    TWindowManager* manager = TWindowManager::GetInstance();
    if (!manager)
        return false;
    // EnableStringTable hands back the previous setting, so it is switched on to learn the old
    // value and then put back.
    const bool enabled = manager->EnableStringTable(true);
    manager->EnableStringTable(enabled);
    return enabled;
}

} // namespace

TText::TText(bool mark)
{
    if (mark)
        mFlags |= kScreenMark;
}

TText::~TText() = default;

// A leading "#" marks literal text and is removed, so "#Play" shows "Play". Labels made only of
// digits and dots, such as "3.50", pass unchanged. The rest go through the string table, or stay
// as they are when there is none. The label must not be empty, since its first character is read.
str TText::ResolveLabel(const str& label)
{
    if (label[0] == '#')
        return label.substr(1);
    if (label.find_first_not_of(str("0123456789.")) < 0)
        return label;
    const TPlatform* platform = TPlatform::GetInstance();
    const TStringTable* table = platform ? platform->GetStringTable() : nullptr;
    return table ? table->GetString(label) : label;
}

void TText::Init(TWindowStyle& style)
{
    const str name = style.GetString("name", str());
    str label = style.GetString("label", str());
    str fontName("__DEFAULT");
    unsigned fontSize = kDefaultFontSize;
    TColor color = kDefaultTextColor;
    // The font table holds name, size and colour at positions 1 to 3, each with its own default.
    // The table handed back belongs to this code and is deleted after reading.
    if (TLuaTable* font = style.GetTable("font"))
    {
        fontName = font->GetString(1.0, fontName);
        fontSize = unsigned(int(font->GetNumber(2.0, double(kDefaultFontSize))));
        color = font->GetColor(3.0, kDefaultTextColor);
        delete font;
    }
    // An explicit size of 0 becomes 12, whereas a missing size has already become 16.
    if (fontSize == 0)
        fontSize = kFontSizeForZero;
    const auto defaultFlags = int(style.GetNumber("defflags", 0.0));
    // The style's "flags" value replaces "defflags" outright; the two are not merged.
    const auto flags = unsigned(int(style.GetNumber("flags", double(defaultFlags))));
    const auto padding = int(style.GetNumber("padding", 0.0));
    const auto rotation = float(style.GetNumber("rotation", 0.0));
    int originX = int(style.GetNumber("rotationOriginX", 0.0));
    int originY = int(style.GetNumber("rotationOriginY", 0.0));
    const auto align = int(style.GetNumber("rotationAlign", 0.0));
    if (!label.empty() && StringTableEnabled())
        label = ResolveLabel(label);

    // The base class must settle the window size first, because the text graphic is created with
    // it.
    TWindow::Init(style);
    if (GetWindowWidth() == 0 || GetWindowHeight() == 0)
    {
        oxWriteDbg(str::getFormatted("ERROR: Attempting to create text window of size(0,0): named '%s', label '%s'",
                                     name, label));
        // Leaves the label without a graphic. The other methods test for that, so such a window
        // draws nothing and returns empty text.
        return;
    }
    Create(label, unsigned(GetWindowWidth()), unsigned(GetWindowHeight()), flags, fontName, fontSize, color);
    mGraphic->SetLinePadding(padding);
    if (rotation != 0.0f)
    {
        int width = GetWindowWidth(), height = GetWindowHeight();
        // Bits 1 and 2 of the alignment go with the horizontal origin, bits 4 and 8 with the
        // vertical one. An alignment of 6 therefore sets the second flag here and the first flag
        // below.
        FixSize(&originX, &width, &TWindow::GetWindowWidth, (align & 1) != 0, (align & 2) != 0);
        FixSize(&originY, &height, &TWindow::GetWindowHeight, (align & 4) != 0, (align & 8) != 0);
        SetRotation(rotation, -originX, -originY);
    }
}

bool TText::Create(const str& text, unsigned width, unsigned height, unsigned flags, const str& fontName,
                   unsigned fontSize, const TColor& color)
{
    // A zero side is refused before the present graphic is replaced.
    if (width == 0 || height == 0)
        return false;
    mGraphic.reset(TTextGraphic::Create(text, width, height, flags, fontName, fontSize, color));
    SetWindowSize(width, height);
    SetText(text);
    return true;
}

void TText::SetText(const str& text)
{
    // Unchanged text costs neither a new layout nor a redraw. This matters for TTextEdit, which
    // sends its display text here on every animation tick.
    if (!mGraphic || text == mGraphic->GetText())
        return;
    InvalidateScreen();
    mGraphic->SetText(text);
}

void TText::AssignText(std::string_view utf8)
{
    if (!mGraphic || mGraphic->ShowsText(utf8))
        return;
    InvalidateScreen();
    mGraphic->AssignText(utf8);
}

str TText::GetText()
{
    return mGraphic ? mGraphic->GetText() : str();
}

void TText::SetRotation(float degrees, int x, int y)
{
    if (mGraphic)
        mGraphic->SetRotation(degrees, x, y);
}

// Without a graphic the caller still gets a defined result, an empty rectangle.
void TText::GetTextBounds(TRect* bounds) const
{
    if (!bounds)
        return;
    if (mGraphic)
        mGraphic->GetTextBounds(bounds, 1.0f);
    else
        *bounds = TRect(0, 0, 0, 0);
}

void TText::SetScroll(float fraction, float)
{
    if (!mGraphic)
        return;
    // The fraction covers the largest scroll plus the margin: with 300 and 20, a fraction of 0.5
    // scrolls to 160. The second argument is ignored.
    mGraphic->SetScroll(fraction * (float(mGraphic->GetMaxScroll(mScale)) + mScrollMargin));
    InvalidateScreen();
}

void TText::Draw()
{
    TRenderer* renderer = TRenderer::GetExistingInstance();
    if (!mGraphic || !renderer)
        return;
    const bool began = !renderer->In2d() && renderer->Begin2d();
    TRect client;
    GetClientRect(&client);
    mGraphic->Draw(TVec2(float(client.left), float(client.top)), unsigned(client.Height()), mScale, mAlpha, nullptr);
    if (began)
        renderer->End2d();
}

// ---- links ----

bool TText::OnMouseDown(const TPoint& point)
{
    if (!mGraphic)
        return false;
    mPressedLink = mGraphic->Pick(point);
    // A press that hits no link is reported as unhandled.
    return !mPressedLink.empty();
}

bool TText::OnMouseUp(const TPoint& point)
{
    if (mPressedLink.empty())
        return false;
    // The link fires only if the release lands on the same link as the press, so sliding away
    // cancels it.
    if (mGraphic && mGraphic->Pick(point) == mPressedLink)
    {
        TModalWindow* dialog = FindParentModal();
        // The link's text is the name of a window in the enclosing dialog. With no dialog the
        // target is null and is reported as not found.
        TWindow* target = dialog ? dialog->GetChildWindow(mPressedLink, -1) : nullptr;
        // The cast yields null for a window that is not a button, which is how the two error
        // messages below are told apart. The command runs directly, without the button's mouse
        // states.
        if (TButton* button = oxClassCast<TButton>(target))
            button->DoCommand();
        else if (target)
            oxWriteDbg(str::getFormatted("ERROR: Command window %s not a derived class of TButton", mPressedLink));
        else
            oxWriteDbg(str::getFormatted("ERROR: Command window %s not found", mPressedLink));
    }
    // Cleared last, because the lookup and the messages above still need the name.
    mPressedLink = str();
    return true;
}

bool TText::OnMouseMove(const TPoint& point)
{
    if (!mGraphic)
        return false;
    const bool changed = mGraphic->Rollover(&point);
    InvalidateScreen();
    // The result of Rollover decides both whether the window listens to the mouse and whether the
    // move counts as handled.
    SetMouseListen(changed);
    return changed;
}

bool TText::OnMouseLeave()
{
    if (mGraphic)
    {
        // A null point stands for no pointer, so no link stays highlighted.
        mGraphic->Rollover(nullptr);
        InvalidateScreen();
    }
    SetMouseListen(false);
    return true;
}

} // namespace VT51
