#include "pirateship/play/gameloop.h"

#include "levelui/levelgameloop_impl.h"
#include "levelui/nextscreen.h"
#include "levelui/panelsupport.h"
#include "ox/oxos.h"
#include "ox/platform.h"
#include "ox/xml.h"
#include "pirateship/play/apprenticecall.h"
#include "pirateship/play/level.h"
#include "pirateship/play/panelstatus.h"
#include "pirateship/play/paneltutorial.h"
#include "pirateship/play/tutorialcollection.h"
#include "pirateship/play/tutorial_news.h"
#include "pirateship/sim/scoresys.h"
#include "progress/datacontainer.h"
#include "progress/userdata.h"
#include "shell/scriptcall.h"
#include "shell/utils.h"
#include "toolkit/xmlattributes.h"

using namespace VT51;

template class levelui::TLevelGameLoop<TPSLevel, TPSScoreSys>;

namespace {

// Tutorials count the taps that miss what they point at while they ask for it.
constexpr const char* kCountWrongClicks = "count_wrong_clicks";
constexpr const char* kWrongClicks = "wrong_clicks";

} // namespace

TPSGameLoop::TPSGameLoop() : TPSGameLoopBase({"PS_", "ps_", "scripts/pirate_ship/"}) {}

void TPSGameLoop::FindPanels()
{
    TWindow* status = levelui::FindChild(*this, "ps_panelstatus");
    mStatusPanel = status ? status->GetCast<TPSPanelStatus>() : nullptr;
    TWindow* tutorial = levelui::FindChild(*this, "ps_paneltutorial");
    mTutorialPanel = tutorial ? tutorial->GetCast<TPSPanelTutorial>() : nullptr;
}

// ---- level start ----

str TPSGameLoop::TutorialName(const TiXmlElement* tutorials, unsigned level)
{
    constexpr unsigned kLastTutorialLevel = 8;
    if (level < 1 || level > kLastTutorialLevel)
        return str();
    const TiXmlElement* levels = tutorials ? tutorials->FirstChildElement("levels") : nullptr;
    const char* name = levels ? levels->Attribute(str::getFormatted("level%u", level).get_utf8()) : nullptr;
    return name ? str(name) : str();
}

void TPSGameLoop::LevelStart()
{
    mNextStep = kStepStartLevel;
    TUserData* progress = TUserData::GetInstance();
    if (!progress || !progress->mLevelElement)
    {
        // Without its element there is no level to build: back to the menu.
        oxWriteDbg(str::getFormatted("Warning: %s: level %u has no level element: back to the main menu", kTypeName,
                                     progress ? progress->GetCurrLevelNum() : 0u));
        mNextStep = kStepMainMenu;
        return;
    }
    TPlatform::SetConfig(TUtils::kContextKey, levelui::GuideContext(TUtils::GetWorldFolder(1), progress->mLevelInWorld,
                                                                    progress->GetCurrGameMode()));
    RunScriptCommand("SetGamePause(true)");
    BuildLevel(*progress);
    progress->Mode().mTutorialState = -1;
    StartTutorial();
    Show();
}

void TPSGameLoop::StartTutorial()
{
    TUserData* progress = TUserData::GetInstance();
    if (progress->GetCurrGameMode() != 0 || !mTutorialPanel)
        return;
    const TiXmlElement* tutorials = TPSTutorialCollection::TutorialsElement();
    const str name = TutorialName(tutorials, progress->GetCurrLevelNum());
    // The level's news follows its lesson, or shows alone.
    const bool news =
        TPSTutorial_News::HasNewsFor(xmlattr::ChildElement(tutorials, "news"), progress->GetCurrLevelNum());
    if (name.empty() && !news)
        return;
    mTutorialPanel->Setup(name.empty() ? str("news") : name, mLevel);
    // The objects tutorial runs twice: the second run names what the first left out (the
    // panel never queues a tutorial behind itself, so a run that finds nothing new ends).
    if (name == "objects")
        mTutorialPanel->SetupSecond(name, mLevel);
    else if (!name.empty() && news)
        mTutorialPanel->SetupSecond("news", mLevel);
    // A name that no class runs, or a tutorial without frames, starts nothing (the panel says
    // why): the level runs untutored and its records say it had no tutorial to skip.
    if (mTutorialPanel->GetCurrentTutorial())
        progress->Mode().mTutorialState = 0;
    mTutorialPanel->SetSpriteHolder();
}

void TPSGameLoop::ResetTutorial()
{
    if (!mTutorialPanel)
        return;
    mTutorialPanel->ResetTutorial();
    mTutorialPanel->SetWindowPos(-1000, -1000);
}

void TPSGameLoop::HideTutorial()
{
    if (mTutorialPanel)
        mTutorialPanel->Hide();
}

// ---- the frame ----

bool TPSGameLoop::ShiftEnds() const
{
    if (!mLevel->Finished())
        return false;
    // The first level's hint keeps the shift going while it is on screen.
    const TUserData* progress = TUserData::GetInstance();
    const bool hintShown = mTutorialPanel && mTutorialPanel->IsShown();
    return !(hintShown && progress && progress->GetCurrLevelNum() == 1);
}

void TPSGameLoop::AfterLevelStep()
{
    ShowApprenticeCall(this);
}

// ---- pointer ----

bool TPSGameLoop::OnMouseDown(const TPoint& point)
{
    if (IsShowing() || IsHiding())
        return true;
    if (mTutorialPanel)
        mTutorialPanel->OnTaskAnimate();
    if (mLevel)
        mLevel->OnMouseDown(point);
    return true;
}

bool TPSGameLoop::OnMouseUp(const TPoint& point)
{
    TDataContainer* values = TDataContainer::GetInstance();
    if (!IsShowing() && !IsHiding() && values && values->GetInt(kCountWrongClicks, 0) == 1)
        values->SetInt(kWrongClicks, values->GetInt(kWrongClicks, 0) + 1);
    return TPSGameLoopBase::OnMouseUp(point);
}

bool TPSGameLoop::OnExtendedMouseEvent(const TPoint& /*point*/, TExtendedMouseEvent event)
{
    if (!IsShowing() && !IsHiding() && event == kDropChainEvent && mLevel)
        mLevel->DropChain();
    return true;
}
