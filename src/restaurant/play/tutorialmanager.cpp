// The tutorial manager's steps: loading the file, starting, completing and skipping steps, and
// what each step shows and locks.
#include "restaurant/play/tutorialmanager.h"

#include <algorithm>

#include "ox/button.h"
#include "ox/oxos.h"
#include "ox/xml.h"
#include "progress/datacontainer.h"
#include "progress/metrics.h"
#include "progress/userdata.h"
#include "restaurant/kitchen/xmlattributes.h"
#include "restaurant/play/level.h"
#include "restaurant/play/tutorialpanel.h"
#include "shell/scriptcall.h"
#include "shell/utils.h"
#include "toolkit/resourcemanager.h"

using namespace VT51;

namespace {

constexpr const char* kSkipTutorial = "LR_SkipTutorial";
constexpr const char* kSkipTutorialStep = "LR_SkipTutorialStep";
// The click counter is zeroed at each step start and read back by ReportStep.
constexpr const char* kWrongClicks = "wrong_clicks";
constexpr const char* kCountWrongClicks = "count_wrong_clicks";

// The steps after which a sequence ends.
constexpr eTutorial kLastSteps[] = {
    kTutorialLrSandwichEnd,
    kTutorialHhPastaEnd,
    kTutorialSubEnd,
    kTutorialTtToCustomer,
    kTutorialGmToCustomer,
    kTutorialCelebrityBonus,
    kTutorialCoffeeHint,
    kTutorialHolderHint,
    kTutorialJukeboxHint,
    kTutorialChiliHint,
    kTutorialCustomerFemaleCelebrity3,
    kTutorialCustomerMascot3,
    kTutorialCustomerStudent3,
    kTutorialCustomerCellguy3,
    kTutorialCustomerBookworm3,
    kTutorialNewsHint,
};

// The levels that start a tutorial, and its first step.
constexpr std::pair<int, eTutorial> kFirstSteps[] = {
    {11, kTutorialLrSoupBegin},       {12, kTutorialCelebritySit},     {18, kTutorialCustomerFemaleCelebrity1},
    {21, kTutorialHhEyesBegin},       {22, kTutorialCustomerMascot1},  {31, kTutorialSubHamBegin},
    {32, kTutorialCustomerCellguy1},  {36, kTutorialCustomerStudent1}, {41, kTutorialTtBegin},
    {42, kTutorialCustomerBookworm1}, {51, kTutorialGmBegin},
};

// The steps whose start brings one scheduled party forward at once.
constexpr eTutorial kOnePartySteps[] = {
    kTutorialLrSoupBegin,       kTutorialLrSandwichBegin,  kTutorialHhEyesBegin,
    kTutorialHhPastaBegin,      kTutorialSubHamBegin,      kTutorialSubBegin,
    kTutorialTtBegin,           kTutorialGmBegin,          kTutorialCustomerFemaleCelebrity1,
    kTutorialCustomerMascot1,   kTutorialCustomerStudent1, kTutorialCustomerCellguy1,
    kTutorialCustomerBookworm1,
};

// Linear search by ==, for the short constant step lists above.
template <class TList, class TValue>
bool Contains(const TList& list, const TValue& value)
{
    return std::find(std::begin(list), std::end(list), value) != std::end(list);
}

// Relies on the four hints having adjacent values, 102 to 105. The news hint, 121, falls outside,
// so starting it does not reload the world's section and the position StartNewsHint has just set
// survives.
bool IsContextHint(eTutorial step)
{
    return step >= kTutorialCoffeeHint && step <= kTutorialChiliHint;
}

void SetContainerInt(const char* key, int value)
{
    if (TDataContainer* container = TDataContainer::GetInstance())
        container->SetInt(key, value);
}

// Reads 0 when there is no container, just as a write without one is dropped.
int ContainerInt(const char* key)
{
    const TDataContainer* container = TDataContainer::GetInstance();
    return container ? container->GetInt(key, 0) : 0;
}

// Null when no level exists, so callers test it before use.
TLRLevel* Level()
{
    return TLRLevel::m_this;
}

} // namespace

TLRTutorialManager::TLRTutorialManager() : TSingleton(this)
{
    if (lua_State* L = GetWindowScriptState())
    {
        PublishMethod(L, kSkipTutorial, this, &TLRTutorialManager::SkipTutorialLua);
        PublishMethod(L, kSkipTutorialStep, this, &TLRTutorialManager::SkipStep);
    }
    Init();
}

// The script names were published with this object's pointer, so they are withdrawn before the
// object goes.
TLRTutorialManager::~TLRTutorialManager()
{
    if (lua_State* L = GetWindowScriptState())
    {
        WithdrawMethod(L, kSkipTutorial, this);
        WithdrawMethod(L, kSkipTutorialStep, this);
    }
}

void TLRTutorialManager::InitTags(TBasicTagTable<eTutorial>& table)
{
    TTags<eTutorial>::init(table);
}

// A missing resource manager, file or root ends in LoadFile(null), which still resets all
// descriptors.
void TLRTutorialManager::Init()
{
    TResourceManager* resources = TResourceManager::GetInstance();
    const TiXmlDocument* file = resources ? resources->GetXml(kTutorialFile) : nullptr;
    const TiXmlElement* root = file ? file->RootElement() : nullptr;
    if (!root)
        oxWriteDbg("TLRTutorialManager: no config/levels/version1/tutorial2.xml: every step locks all but the "
                   "trash bin and shows no panel");
    LoadFile(root);
}

void TLRTutorialManager::LoadFile(const TiXmlElement* root)
{
    mPanelDescs.fill(TPanelDesc());
    mLockDescs.fill(TLockDesc());
    mDescribed.fill(false);
    // Kept, not owned: the context and news hints read this tree later, so it must outlive its use
    // here.
    mRoot = root;
    LoadSteps(root);
}

// Only lays elements over the present descriptors, without clearing them. That lets a world's
// section change some steps and leave the others; a step given twice is loaded twice, the later
// element over the earlier.
void TLRTutorialManager::LoadSteps(const TiXmlElement* parent)
{
    if (!parent)
        return;
    TBasicTagTable<eTutorial> tags(kTutorialNone);
    InitTags(tags);
    for (const TiXmlElement* element = parent->FirstChildElement("step"); element;
         element = element->NextSiblingElement("step"))
    {
        const str name = kitchen::AttributeText(element, "name");
        const eTutorial step = tags.parse(name);
        if (step == kTutorialNone)
        {
            oxWriteDbg(str::getFormatted("TLRTutorialManager: a step named \"%s\" is no tutorial step: ignored",
                                         name.get_utf8())
                           .get_utf8());
            continue;
        }
        // Indexing is in range because kTutorialNone, one past the last slot, was turned away
        // above.
        mDescribed[step] = true;
        mPanelDescs[step].load(*element, step);
        mLockDescs[step].load(*element);
    }
}

// Leaves either a running step or an unlocked level. Level 11 starts kTutorialLrSoupBegin; level
// 13 has no lesson, so a news or context hint is tried, and if none is due SkipTutorial opens
// everything. Level 0 and game modes above 0 get no steps.
void TLRTutorialManager::StartTutorial(int level)
{
    TUserData* progress = TUserData::GetInstance();
    mLevelNumber = level;
    if (level == 0 || (progress && progress->GetCurrGameMode() > 0))
    {
        EndTutorial();
        return;
    }
    // Every story level starts recorded as played without a tutorial, whatever the shop left
    // there, as in the first world: the level-complete records of all worlds read alike.
    if (progress)
        progress->Mode().mTutorialState = -1;
    if (const eTutorial first = FirstStepOfLevel(level); first != kTutorialNone)
    {
        StartStep(first);
        return;
    }
    if (!StartContextTutorial())
        SkipTutorial();
}

eTutorial TLRTutorialManager::FirstStepOfLevel(int level)
{
    for (const auto& [first, step] : kFirstSteps)
        if (first == level)
            return step;
    return kTutorialNone;
}

// Steps not listed run on into the next value: kTutorialLrSoupPutOrder (9) leads straight to
// kTutorialLrSandwichBegin (10), so soup and sandwich form one lesson.
bool TLRTutorialManager::EndsSequence(eTutorial step)
{
    return Contains(kLastSteps, step);
}

// The order matters: mStep is set first because the setup calls read it, and a context hint loads
// its world's section before SetupPanel and SetupLock use the descriptors. The clock and click
// counter restart here, so a finished step must be reported before the next one starts.
void TLRTutorialManager::StartStep(eTutorial step)
{
    mStep = step;
    TLRLevel* level = Level();
    if (level && Contains(kOnePartySteps, step))
        level->ForceNextCustomer(1);
    else if (level && step == kTutorialCelebritySit)
        level->ForceNextCustomer(2);
    else if (IsContextHint(step))
        PrepareContextTutorial();
    if (step != kTutorialNone && !mDescribed[step])
        oxWriteDbg(str::getFormatted("TLRTutorialManager: step \"%s\" shows nothing and leaves only the trash bin "
                                     "usable; the skip-tutorial button ends it",
                                     TTags<eTutorial>::getTag(step).get_utf8())
                       .get_utf8());
    SetupPanel();
    SetupLock();
    mTimeInStep = 0.0f;
    ShowSkipButton(step != kTutorialNone);
    SetContainerInt(kWrongClicks, 0);
    SetContainerInt(kCountWrongClicks, 1);
}

// Also called alone by the hint code after it changes the text, which restarts the skip timer from
// its full time.
void TLRTutorialManager::SetupPanel()
{
    if (mStep == kTutorialNone)
        return;
    const TPanelDesc& desc = mPanelDescs[mStep];
    if (desc.hideAll)
    {
        HidePanel();
        // Stops a timer left from the step before, which would otherwise end this hidden step.
        mSkipTimerRunning = false;
        return;
    }
    if (mPanel)
    {
        mPanel->SetFlag(TWindow::kVisible, true);
        mPanel->SetupHint(desc.hintPosition, desc.text, desc.skipButton);
        if (desc.arrowShown)
            mPanel->ShowArrow(desc.arrowPosition, desc.arrowDirection);
        else
            mPanel->HideArrow();
        mPanel->Show();
    }
    // Set even without a panel, so timed steps still move on.
    mSkipTimerRunning = desc.hasSkipTimer;
    mSkipTimeLeft = desc.skipTimer;
}

// Locks everything and then opens what the descriptor names, so nothing stays open from the
// previous step.
void TLRTutorialManager::SetupLock()
{
    TLRLevel* level = Level();
    if (!level || mStep == kTutorialNone)
        return;
    const TLockDesc& desc = mLockDescs[mStep];
    if (!desc.lockAll)
    {
        level->UnlockAll();
        mNoCooking = false;
        return;
    }
    level->LockAll();
    // The two flags are the conditions for opening: kPlaceUnlocked passes false for both,
    // kPlaceIfEmpty only the first as true, kPlaceIfOccupied only the second.
    for (int table = 0; table < TLockDesc::kTableCount; ++table)
        if (const uint32_t mode = desc.places[table]; mode != TLockDesc::kPlaceLocked)
            level->UnlockPlace(unsigned(table), mode == TLockDesc::kPlaceIfEmpty, mode == TLockDesc::kPlaceIfOccupied);
    if (desc.places[TLockDesc::kCarSlot] == TLockDesc::kPlaceUnlocked)
        level->UnlockObjectID(kObjCarPlace, 0);
    if (desc.unlockMood)
        level->SetDenyCustomersDecreaseMood(false);
    if (desc.unlockOrder)
        level->SetDenyCustomersOrder(false);
    if (desc.unlockPickup)
        level->SetDenyCustomersPickup(false);
    mNoCooking = desc.noCooking;
    // Zero means the descriptor names no source; station and object work the same way.
    if (desc.source)
        level->UnlockSource(desc.source);
    if (desc.station)
        level->UnlockStation(desc.station);
    if (desc.object)
        level->UnlockObjectID(desc.object, desc.objectNumber);
    // The trash bin stays usable in every step, so a wrong pick never blocks the player.
    level->UnlockObjectID(kObjTrashbin, 0);
}

// While step 3 is current, a report of step 4 does nothing; a report of step 3 starts step 4.
void TLRTutorialManager::Complete(eTutorial step)
{
    if (mStep == kTutorialNone || step != mStep)
        return;
    // Reported before StartStep clears the clock and the click counter. Steps without a panel are
    // left out.
    if (!mPanelDescs[step].hideAll)
        ReportStep(step, 0);
    if (!EndsSequence(step))
    {
        StartStep(eTutorial(step + 1));
        return;
    }
    // Must come before EndTutorial, which clears the mStep it matches against. The flag it sets
    // also keeps the StartContextTutorial call below from starting the same hint again.
    FinishContextTutorial();
    EndTutorial();
    StartContextTutorial();
    SetContainerInt(kCountWrongClicks, 0);
}

eTutorial TLRTutorialManager::GetCurrentStep() const
{
    return mStep;
}

bool TLRTutorialManager::IsNoCooking() const
{
    return mNoCooking;
}

// Passing the current step meets Complete's match test; with no step running it does nothing.
void TLRTutorialManager::SkipStep()
{
    Complete(mStep);
}

void TLRTutorialManager::SkipTutorial()
{
    EndTutorial();
}

// Leaves the clock and click counter untouched, which SkipTutorialLua relies on for its report.
void TLRTutorialManager::EndTutorial()
{
    HidePanel();
    mStep = kTutorialNone;
    mNoCooking = false;
    mSkipTimerRunning = false;
    ShowSkipButton(false);
    if (TLRLevel* level = Level())
        level->UnlockAll();
}

void TLRTutorialManager::SkipTutorialLua()
{
    // Copied because ending the tutorial sets mStep to kTutorialNone.
    const eTutorial skipped = mStep;
    SkipTutorial();
    // With no step there is nothing to report skipped.
    if (skipped != kTutorialNone)
        ReportStep(skipped, 1);
}

void TLRTutorialManager::ReportStep(eTutorial step, int skipped) const
{
    // The time goes out in milliseconds: 2.5 seconds become 2500.
    TMetrics::TutorialTextExit(int(step), skipped, int(mTimeInStep * 1000.0f), ContainerInt(kWrongClicks) - 1);
}

// With a timer of 2 seconds and frames of 0.5, the fourth frame completes the step.
void TLRTutorialManager::Update(float seconds)
{
    if (mSkipTimerRunning)
    {
        mSkipTimeLeft -= seconds;
        if (mSkipTimeLeft <= 0.0f)
        {
            // Cleared before SkipStep, since the next step may start its own timer there; clearing
            // it afterwards would stop that one.
            mSkipTimerRunning = false;
            SkipStep();
        }
    }
    mTimeInStep += seconds;
}

void TLRTutorialManager::HidePanel()
{
    if (mPanel)
        mPanel->SetFlag(TWindow::kVisible, false);
}

// This button ends the whole tutorial; the skip-step button belongs to the panel and follows the
// descriptor's skipButton.
void TLRTutorialManager::ShowSkipButton(bool shown)
{
    if (mSkipButton)
        mSkipButton->SetFlag(TWindow::kVisible, shown);
}
