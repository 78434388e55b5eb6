/*
 * Keeps what a tutorial step asked for apart from what is on the screen. SetupHint and ShowArrow
 * note whether the skip button and the arrow are wanted, and Show turns those notes into
 * visibility. Hide clears the screen but not the notes, so another Show without new set-up brings
 * back the same parts. The text, the box position and the arrow's placing are applied at once,
 * even while hidden.
 */
#include "levelui/hintpanel.h"

#include "levelui/panelsupport.h"
#include "levelui/tutorialarrow.h"
#include "ox/button.h"
#include "ox/image.h"
#include "ox/oxos.h"
#include "ox/text.h"

using namespace VT51;

namespace levelui {

namespace {

// The named child as a T, or null with a debug line when it is missing or of another kind.
template <class T>
T* FindChildAs(TWindow& owner, const char* name, const char* kind)
{
    TWindow* child = FindChild(owner, name);
    T* typed = child ? child->GetCast<T>() : nullptr;
    // Only a child of the wrong kind is reported here; a missing one leaves child null and skips
    // this message.
    if (child && !typed)
        oxWriteDbg(str::getFormatted("%s: the child \"%s\" is not %s: not used", owner.GetTypeName(), name, kind));
    return typed;
}

} // namespace

THintPanel::THintPanel(const TChildNames& names) : mNames(names)
{
    SetFlag(kVisible, true);
}

THintPanel::~THintPanel() = default;

void THintPanel::Init(TWindowStyle& style)
{
    TWindow::Init(style);
    mArrow = MakeTutorialArrow();
}

void THintPanel::PostChildrenInit(TWindowStyle& style)
{
    TWindow::PostChildrenInit(style);
    mHint = FindChildAs<TImage>(*this, mNames.hint, "an image");
    mText = FindChildAs<TText>(*this, mNames.text, "a text");
    mSkipButton = FindChildAs<TButton>(*this, mNames.skipButton, "a button");
    StartWindowAnimation(0, TAnimTask::kRepeatFromNow);
    // Comes after the three lookups because Hide reaches the parts through the pointers they set;
    // any earlier and it would have no children to hide.
    Hide();
}

void THintPanel::SetupHint(const TPoint& position, const str& text, bool skipButton)
{
    mSkipWanted = skipButton;
    SetChildText(mText, text);
    if (mHint)
        mHint->SetWindowPos(position.x, position.y);
}

void THintPanel::ShowArrow(const TPoint& position, int direction)
{
    mArrowWanted = true;
    if (mArrow)
        PlaceTutorialArrow(*mArrow, position, direction);
}

void THintPanel::Show()
{
    mShown = true;
    ShowChild(mHint, true);
    ShowChild(mText, true);
    ShowChild(mSkipButton, mSkipWanted);
    if (!mArrow)
        return;
    mArrow->SetVisible(mArrowWanted);
    if (mArrowWanted)
        mArrow->Play("main");
    else
        mArrow->Stop();
}

void THintPanel::Hide()
{
    mShown = false;
    ShowChild(mHint, false);
    ShowChild(mText, false);
    ShowChild(mSkipButton, false);
    if (mArrow)
    {
        mArrow->SetVisible(false);
        mArrow->Stop();
    }
}

void THintPanel::PostDraw()
{
    DrawSprites({mArrow.get()});
}

} // namespace levelui
