#include "restaurant/play/tutorialpanel.h"

#include "levelui/panelsupport.h"
#include "levelui/tutorialarrow.h"
#include "ox/button.h"
#include "ox/image.h"
#include "ox/oxos.h"
#include "ox/text.h"
#include "toolkit/fxsupport.h"

using namespace VT51;

namespace {

// The named child as a T, or null with a debug line when it is missing or of another kind.
template <class T>
T* FindChildAs(TWindow& owner, const char* name, const char* kind)
{
    TWindow* child = levelui::FindChild(owner, name);
    T* typed = child ? child->GetCast<T>() : nullptr;
    if (child && !typed)
        oxWriteDbg(str::getFormatted("%s: the child \"%s\" is not %s: not used", owner.GetTypeName(), name, kind));
    return typed;
}

} // namespace

TLRTutorialPanel::TLRTutorialPanel()
{
    SetFlag(kVisible, true);
}

TLRTutorialPanel::~TLRTutorialPanel() = default;

void TLRTutorialPanel::Init(TWindowStyle& style)
{
    TWindow::Init(style);
    mArrow = levelui::MakeTutorialArrow();
}

void TLRTutorialPanel::PostChildrenInit(TWindowStyle& style)
{
    TWindow::PostChildrenInit(style);
    mHint = FindChildAs<TImage>(*this, "lr_hint", "an image");
    mText = FindChildAs<TText>(*this, "lr_tutorial_text", "a text");
    mSkipButton = FindChildAs<TButton>(*this, "lr_button_skip_step", "a button");
    StartWindowAnimation(0, TAnimTask::kRepeatFromNow);
    Hide();
}

void TLRTutorialPanel::SetupHint(const TPoint& position, const str& text, bool skipButton)
{
    mSkipWanted = skipButton;
    levelui::SetChildText(mText, text);
    if (mHint)
        mHint->SetWindowPos(position.x, position.y);
}

void TLRTutorialPanel::ShowArrow(const TPoint& position, int direction)
{
    mArrowWanted = true;
    if (mArrow)
        fx::Place(*mArrow, TVec2(float(position.x), float(position.y)), 1.0f, 1.0f, levelui::ArrowAngle(direction));
}

void TLRTutorialPanel::Show()
{
    mShown = true;
    levelui::ShowChild(mHint, true);
    levelui::ShowChild(mText, true);
    levelui::ShowChild(mSkipButton, mSkipWanted);
    if (!mArrow)
        return;
    mArrow->SetVisible(mArrowWanted);
    if (mArrowWanted)
        mArrow->Play("main");
    else
        mArrow->Stop();
}

void TLRTutorialPanel::Hide()
{
    mShown = false;
    levelui::ShowChild(mHint, false);
    levelui::ShowChild(mText, false);
    levelui::ShowChild(mSkipButton, false);
    if (mArrow)
    {
        mArrow->SetVisible(false);
        mArrow->Stop();
    }
}

void TLRTutorialPanel::PostDraw()
{
    levelui::DrawSprites({mArrow.get()});
}
