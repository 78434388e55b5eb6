/*
 * Plays a level's tutorials frame by frame on a panel that hides by moving off the screen. Setup
 * starts a named tutorial and SetupSecond, called after it, lines up another to follow. The window
 * animation then polls the current one, showing each changed frame and closing the panel once the
 * tutorial is over. Close goes through EndCurrent, which moves the second tutorial up. The
 * tutorials come from mCollection; mCurrent and mSecond only point at them.
 */
#include "pirateship/play/paneltutorial.h"

#include "levelui/panelsupport.h"
#include "levelui/tutorialarrow.h"
#include "ox/button.h"
#include "ox/drawspec.h"
#include "ox/oxos.h"
#include "ox/text.h"
#include "progress/userdata.h"
#include "shell/scriptcall.h"
#include "toolkit/fxsupport.h"

using namespace VT51;

TPSPanelTutorial::TPSPanelTutorial(const TLayoutNames& names) : mNames(names)
{
    if (lua_State* L = GetWindowScriptState())
    {
        PublishMethod(L, mNames.skipTutorialFunction, this, &TPSPanelTutorial::Skip);
        PublishMethod(L, mNames.skipFrameFunction, this, &TPSPanelTutorial::SkipFrame);
    }
    SetWindowPos(kHiddenAt, kHiddenAt);
}

TPSPanelTutorial::~TPSPanelTutorial()
{
    // The published script functions hold this panel's address, so they have to go before the
    // panel does.
    if (lua_State* L = GetWindowScriptState())
    {
        WithdrawMethod(L, mNames.skipTutorialFunction, this);
        WithdrawMethod(L, mNames.skipFrameFunction, this);
    }
}

void TPSPanelTutorial::Init(TWindowStyle& style)
{
    TWindow::Init(style);
    for (TAnimatedSpritePtr& arrow : mArrows)
    {
        arrow = levelui::MakeTutorialArrow();
        // With the centre at the arrow's tip, placing and turning the sprite in ShowFrame keeps
        // the tip on the point the frame names.
        arrow->mDrawSpec.mCenter = levelui::kTutorialArrowTip;
        arrow->mDrawSpec.mFlags |= TDrawSpec::kCenterGiven;
    }
}

void TPSPanelTutorial::PostChildrenInit(TWindowStyle& style)
{
    TWindow::PostChildrenInit(style);
    mHint = levelui::FindChild(*this, mNames.hint);
    mText = levelui::FindText(*this, mNames.text);
    TWindow* skipButton = levelui::FindChild(*this, mNames.skipFrameButton);
    mSkipButton = skipButton ? skipButton->GetCast<TButton>() : nullptr;
    // The layout places the panel; it stays off the screen until a frame shows.
    SetWindowPos(kHiddenAt, kHiddenAt);
    StartWindowAnimation(0, TAnimTask::kRepeatFromNow);
}

TPSTutorial* TPSPanelTutorial::Prepare(const str& name, TPSLevel* level)
{
    // Null covers both an unknown name and a tutorial without frames. Start accepts it and simply
    // leaves nothing running.
    TPSTutorial* tutorial = mCollection.GetTutorial(name);
    if (!tutorial)
        return nullptr;
    if (!tutorial->HasData())
    {
        oxWriteDbg(str::getFormatted("TPSPanelTutorial: the tutorial \"%s\" has no frames: not started", name));
        return nullptr;
    }
    tutorial->SetLevel(level);
    return tutorial;
}

void TPSPanelTutorial::Setup(const str& name, TPSLevel* level)
{
    Start(Prepare(name, level));
}

void TPSPanelTutorial::Start(TPSTutorial* tutorial)
{
    // Clears the follower, so SetupSecond has to come after Setup.
    mSecond = nullptr;
    mSkipped = false;
    mCurrent = tutorial;
    if (mCurrent)
        mCurrent->OnStart();
}

void TPSPanelTutorial::SetupSecond(const str& name, TPSLevel* level)
{
    if (mCurrent && mCollection.Find(name) == mCurrent)
    {
        oxWriteDbg(
            str::getFormatted("TPSPanelTutorial: \"%s\" is running: it runs once, not again behind itself", name));
        return;
    }
    mSecond = Prepare(name, level);
}

void TPSPanelTutorial::Show()
{
    levelui::SetChildText(mText, str());
    SetWindowPos(0, 0);
    HideArrows();
    mShown = true;
}

void TPSPanelTutorial::Hide()
{
    // A tutorial that has not shown a frame yet is not ended by this call.
    if (mShown)
        Close();
}

void TPSPanelTutorial::Close()
{
    // A second tutorial starts in here, yet the panel still goes off the screen: with mShown
    // false, that tutorial's first frame brings it back through Show.
    EndCurrent();
    SetWindowPos(kHiddenAt, kHiddenAt);
    mShown = false;
    HideArrows();
}

void TPSPanelTutorial::EndCurrent()
{
    if (!mCurrent)
        return;
    mCurrent->OnEnd();
    mCurrent = mSecond;
    mSecond = nullptr;
    if (mCurrent)
    {
        mCurrent->OnStart();
        mSkipped = false;
    }
}

void TPSPanelTutorial::Skip()
{
    if (!mCurrent)
        return;
    // Set before Close, because EndCurrent clears the flag again when a second tutorial takes
    // over.
    mSkipped = true;
    Close();
    if (TUserData* progress = TUserData::GetInstance())
        progress->Mode().mTutorialState = 1;
}

void TPSPanelTutorial::SkipFrame()
{
    if (mCurrent)
        mCurrent->SkipFrame();
}

void TPSPanelTutorial::ResetTutorial()
{
    if (!mCurrent)
        return;
    Skip();
    if (mCurrent)
        mCurrent->Rewind();
}

void TPSPanelTutorial::SetTutorialClasses(std::span<const TPSTutorialCollection::TTutorialClass> classes)
{
    // Both pointers refer to tutorials of the old collection, so they are dropped before it is
    // replaced.
    mCurrent = nullptr;
    mSecond = nullptr;
    mCollection = TPSTutorialCollection(classes);
}

bool TPSPanelTutorial::OnTaskAnimate()
{
    if (!mCurrent || (mSkipped && !mSecond))
        return true;
    if (mCurrent->IsOver())
    {
        Close();
        return true;
    }
    // IsOver is asked again because FrameChanged has run since the first check; a tutorial that
    // ended in between shows no frame and is closed on the next pass.
    if (mCurrent->FrameChanged() && !mCurrent->IsOver())
        ShowFrame();
    return true;
}

void TPSPanelTutorial::ShowFrame()
{
    // Show blanks the text, so it has to come before the frame's text is set.
    if (!mShown)
        Show();
    levelui::SetChildText(mText, mCurrent->GetFrameText());
    if (mSkipButton)
        mSkipButton->SetFlag(kVisible, mCurrent->AllowSkipFrame());
    mHintX = mCurrent->GetX();
    mHintY = mCurrent->GetY();
    // The frame may use fewer arrows than the last one, so all are hidden first and only those
    // present are shown again.
    HideArrows();
    const TPSTutorial::TArrows arrows = mCurrent->GetArrows();
    for (size_t index = 0; index < arrows.size(); ++index)
    {
        const TPSTutorial::TArrow& arrow = arrows[index];
        if (!arrow.present || arrow.direction == levelui::kArrowNone || !mArrows[index])
            continue;
        mArrowAngles[index] = levelui::ArrowAngle(arrow.direction);
        fx::Place(*mArrows[index], arrow.end, 1.0f, 1.0f, mArrowAngles[index]);
        mArrows[index]->SetVisible(true);
        mArrows[index]->Play("main");
    }
    mCurrent->DataRetrieved();
    if (mHint)
        mHint->SetWindowPos(mHintX, mHintY);
}

void TPSPanelTutorial::HideArrows()
{
    for (const TAnimatedSpritePtr& arrow : mArrows)
        if (arrow)
        {
            arrow->SetVisible(false);
            arrow->Stop();
        }
}

void TPSPanelTutorial::PostDraw()
{
    levelui::DrawSprites({mArrows[0].get(), mArrows[1].get()});
}
