/*
 * Runs the shop screen as phases stepped by OnTaskAnimate: with nothing built and no fade running
 * it waits for the pictures, then LevelStart builds preview and list, and fade-in, normal running
 * and fade-out follow. When the fade-out ends, DeleteShop empties the screen and mExitMode decides
 * between the minigame, the main menu and a rebuilt shop. mShowing and mHiding select the phase
 * and are never both set; ToGame, ToMenu and Reset only start the fade-out, and later frames
 * finish it. Touches go to the list, while this class keeps the id and time of the last selecting
 * touch to tell a double tap.
 */
#include "shop/shoploop.h"

#include <algorithm>

#include "levelui/levelscreen.h"
#include "levelui/panelsupport.h"
#include "ox/button.h"
#include "ox/oxos.h"
#include "ox/platform.h"
#include "ox/renderer.h"
#include "ox/text.h"
#include "ox/windowmanager.h"
#include "progress/metrics.h"
#include "progress/userdata.h"
#include "shell/scriptcall.h"
#include "shell/utils.h"
#include "shop/buttonsgroup.h"
#include "shop/paneltutorial.h"
#include "shop/preview.h"
#include "shop/shopbutton.h"
#include "shop/upgrades.h"
#include "shop/upgradeslist.h"
#include "toolkit/audiomanager.h"
#include "toolkit/flytext.h"
#include "toolkit/leveleffects.h"
#include "toolkit/resourcemanager.h"
#include "toolkit/spriteholder.h"
#include "toolkit/storage.h"
#include "toolkit/xmlattributes.h"

using namespace VT51;

namespace {

constexpr const char* kToMenu = "ToMenu";
constexpr const char* kToGame = "ToGame";
constexpr const char* kRollLeft = "RollLeft";
constexpr const char* kRollRight = "RollRight";
constexpr const char* kUpgrade = "Upgrade";
constexpr const char* kEnableContinue = "EnableContinue";
constexpr const char* kDisableContinue = "DisableContinue";
// The destructor withdraws the names in this array, so a function newly published in the
// constructor has to be added here too, or it stays published after the window is gone.
constexpr const char* kScriptFunctions[] = {kToMenu,  kToGame,         kRollLeft,       kRollRight,
                                            kUpgrade, kEnableContinue, kDisableContinue};

constexpr const char* kTutorialFile = "config/levels/version1/tutorial.xml";
constexpr unsigned kTutorialLevel = 4;
constexpr int kStoryMode = 0;
constexpr int kTutorialStarted = 0;
constexpr int kNoTutorial = -1;

// The messages that fly in when the fade-in ends.
constexpr int kMessageLayer = 50000;
const TVec2 kMessagePosition(260.0f, 234.0f);
const TVec2 kMessageBox(800.0f, 400.0f);
constexpr const char* kMessageCurves = "config/curves/fx_message_shop.xml";

constexpr const char* kCheatSound = "audio/sfx/game_interface/cheat";

float MenuStep()
{
    TUtils* utils = TUtils::GetInstance();
    return utils ? utils->GetTimer(TUtils::kMenuClock).GetTickTime() : 0.0f;
}

TButton* FindButton(TWindow& owner, const char* name)
{
    TWindow* child = levelui::FindChild(owner, name);
    return child ? child->GetCast<TButton>() : nullptr;
}

// The name of the shop tutorial in the tutorial file (its root's "tutorials", there "levels",
// attribute "shop"), as the pirate ship's tutorials read the file; empty without.
str ShopTutorialName()
{
    TResourceManager* resources = TResourceManager::GetInstance();
    const TiXmlDocument* document = resources ? resources->GetXml(kTutorialFile) : nullptr;
    const TiXmlElement* root = document ? document->RootElement() : nullptr;
    const TiXmlElement* levels = xmlattr::ChildElement(xmlattr::ChildElement(root, "tutorials"), "levels");
    return xmlattr::AttributeText(levels, "shop");
}

} // namespace

TSHShopLoop::TSHShopLoop()
{
    // The overlay is shared with the rest of the program, so it is emptied before the shop's room
    // objects add their own sprites to it.
    if (TSpriteHolder* overlay = TSpriteHolder::GetInstance())
        overlay->RemoveChildren();
    if (lua_State* L = GetWindowScriptState())
    {
        PublishMethod(L, kToMenu, this, &TSHShopLoop::ToMenu);
        PublishMethod(L, kToGame, this, &TSHShopLoop::ToGame);
        PublishMethod(L, kRollLeft, this, &TSHShopLoop::RollLeft);
        PublishMethod(L, kRollRight, this, &TSHShopLoop::RollRight);
        PublishMethod(L, kUpgrade, this, &TSHShopLoop::Upgrade);
        PublishMethod(L, kEnableContinue, this, &TSHShopLoop::EnableContinue);
        PublishMethod(L, kDisableContinue, this, &TSHShopLoop::DisableContinue);
    }
    // The upgrade tables have to be filled before LevelStart builds the list, because the room
    // objects read their textures and places from them by id.
    TSHUpgrades::Init();
}

TSHShopLoop::~TSHShopLoop()
{
    // The window can close while a shop is still built. After a finished fade-out both pointers
    // are already null, and this call then does nothing.
    DeleteShop();
    TStorage<TVLFlyText, 0>::DestroyAll();
    lua_State* L = GetWindowScriptState();
    for (const char* name : kScriptFunctions)
        WithdrawMethod(L, name, this);
    mFade.Release();
}

void TSHShopLoop::Init(TWindowStyle& style)
{
    TWindow::Init(style);
    TMetrics::SwitchToUpgradeScreen();
    // The fade runs on the menu clock, the same one MenuStep reads for the preview and the list.
    mFade.Create(TUtils::kMenuClock);
    levelui::StartLevelScreen(*this);
    // Repeated so that the upgrade screen is the selected one after Init, even if StartLevelScreen
    // selected another.
    TMetrics::SwitchToUpgradeScreen();
    TResourceManager* resources = TResourceManager::GetInstance();
    if (TPlatform* platform = TPlatform::GetInstance(); platform && resources)
        platform->SetCursor(resources->GetCursor("cursor/arrow"), TPoint(1, 1));
}

void TSHShopLoop::PostChildrenInit(TWindowStyle& style)
{
    TWindow::PostChildrenInit(style);
    // The children are looked up by name once and kept as plain pointers that this class does not
    // delete. One that is absent from the layout leaves its pointer null, hence the tests of
    // mTutorialPanel, mDescription and mCash before their use.
    TWindow* tutorial = levelui::FindChild(*this, "vlpaneltutorialsh");
    mTutorialPanel = tutorial ? tutorial->GetCast<TSHPanelTutorial>() : nullptr;
    mLeftArrow = FindButton(*this, "left_arrow");
    mRightArrow = FindButton(*this, "right_arrow");
    mLeftArrowPanel = levelui::FindChild(*this, "left_arrow_panel");
    mRightArrowPanel = levelui::FindChild(*this, "right_arrow_panel");
    mToMainMenu = FindButton(*this, "tomainmenu");
    mContinue = FindButton(*this, "continue");
    mDescription = levelui::FindText(*this, "description");
    mCash = levelui::FindText(*this, "cash");
}

// World 5 gives "tree_tops_shop", other worlds from 2 up put their folder name in front of
// "_shop", and world 1 gives just "_shop", as does the 0 that LevelStart passes without user data.
str TSHShopLoop::GuideContext(int world)
{
    // The shop's own names: the fifth world's differs from its folder "tree_top".
    const str name = world == 5 ? str("tree_tops") : world >= 2 ? TResourceManager::WorldFolder(world) : str();
    return name + "_shop";
}

bool TSHShopLoop::PicturesReady()
{
    TResourceManager* resources = TResourceManager::GetInstance();
    const TUserData* progress = TUserData::GetInstance();
    // Without these two there is no world to wait for, and answering false would hold the screen
    // black for good.
    if (!resources || !progress)
        return true;
    const str world = TResourceManager::WorldFolder(progress->mWorld);
    const TPictureLists& pictures = resources->GetPictures();
    // Both lists have to be settled. The wait start goes back to 0 so that the next shop measures
    // its own wait.
    if (pictures.IsSettled(world) && pictures.IsSettled(str("shop_") + world))
    {
        mPictureWaitStart = 0;
        return true;
    }
    // 0 in mPictureWaitStart means "not waiting", so a clock that still reads 0 is raised to 1
    // before it is stored.
    const uint32_t now = std::max(oxGetMsSinceStart(), 1u);
    if (mPictureWaitStart == 0)
        mPictureWaitStart = now;
    // The unsigned difference stays right when the clock wraps. A wait begun at 5000 is still
    // refused at 7999 and given up at 8000.
    if (now - mPictureWaitStart < kMostPictureWaitMs)
        return false;
    oxWriteDbg(str::getFormatted("Shop: the pictures of %s are still building after %u ms; the shop opens without "
                                 "waiting longer",
                                 world, unsigned(kMostPictureWaitMs)));
    mPictureWaitStart = 0;
    return true;
}

void TSHShopLoop::LevelStart()
{
    mExitMode = kExitStay;
    TUserData* progress = TUserData::GetInstance();
    const int world = progress ? progress->mWorld : 0;
    TPlatform::SetConfig(TUtils::kContextKey, GuideContext(world));
    if (TSpriteHolder* overlay = TSpriteHolder::GetInstance())
        overlay->RemoveChildren();
    mList.reset(); // its room objects tell the old preview about their looks
    // The preview comes before the list because the list is handed a plain pointer to it, which
    // has to stay valid for as long as the list lives.
    mPreview = TSHLevel::Create(world);
    mList = std::make_unique<TSHUpgradesList>();
    mList->ShowLevelThingsIn(mPreview.get());
    UpdateArrows();

    const str tutorial = ShopTutorialName();
    // Cleared for every shop, so that the state of an earlier tutorial does not carry over. It is
    // set to started only in story mode, at level 4 and with a tutorial named in the file.
    if (progress)
        progress->Mode().mTutorialState = kNoTutorial;
    if (progress && !tutorial.empty() && progress->GetCurrGameMode() == kStoryMode &&
        progress->GetCurrLevelNum() == kTutorialLevel)
    {
        progress->Mode().mTutorialState = kTutorialStarted;
        if (mTutorialPanel)
            mTutorialPanel->SetupShopTutorial(tutorial, mList.get());
        // Both ways out are hidden during the lesson. The check in OnTaskAnimate shows them again
        // once the panel is no longer shown, or right after the fade-in when the layout has no
        // panel.
        DisableContinue();
    }
    mShowing = true;
    // Alpha 1 is full black, from which Showing steps towards clear.
    mFade.Set(1.0f);
    mHiding = false;
}

void TSHShopLoop::Reset()
{
    // With kExitStay the switch in OnTaskAnimate takes its default branch after the fade-out and
    // builds the shop again. The old shop is not deleted here, since it stays in view while the
    // screen darkens.
    mExitMode = kExitStay;
    // The fade-out starts from clear whatever the alpha was: a Reset in the middle of a fade-in
    // first jumps to the fully visible shop.
    mFade.Set(0.0f);
    mShowing = false;
    mHiding = true;
}

bool TSHShopLoop::Showing()
{
    return mFade.Step(TBlackFade::kToClear);
}

bool TSHShopLoop::Hiding()
{
    return mFade.Step(TBlackFade::kToBlack);
}

void TSHShopLoop::DeleteShop()
{
    // Read before the two resets, after which it would be false every time.
    const bool built = mPreview || mList;
    // The list's room objects tell the preview about their looks: the list goes first.
    mList.reset();
    mPreview.reset();
    // The preview is built of a level's objects (its stations hand back their quality marks as
    // they go): the shop's scene ends as a level's does, with whatever its effects left deleted.
    // A shop deleted before (it was left) may already have the next screen's effects around.
    if (built)
        level_effects::DestroyAll();
}

void TSHShopLoop::ShowMessage(const char* label)
{
    // The pointer is not kept here: the text is reached through its TStorage, which OnTaskAnimate
    // updates and the destructor empties.
    new TVLFlyText(kMessageLayer, levelui::Label(label), kMessagePosition, kMessageCurves, kMessageBox);
}

str TSHShopLoop::DescriptionLine() const
{
    if (!mRefusal.empty())
        return mRefusal;
    // Nothing selected: the line says how buying works, from the first frame of every visit.
    const str selected = mList ? mList->GetUpgradeDescription() : str();
    return !selected.empty() ? selected : levelui::Label("sh_how_to_buy");
}

void TSHShopLoop::UpdateTexts()
{
    if (mDescription)
    {
        const str description = DescriptionLine();
        if (description != mShownDescription)
        {
            mShownDescription = description;
            mDescription->SetText(description);
        }
    }
    // Needs a built list, which OnTaskAnimate checks before it calls this. mShownCash starts at
    // -1, so a first cash of 0 is written too.
    const long long cash = mList->GetCash();
    if (mCash && cash != mShownCash)
    {
        mShownCash = cash;
        mCash->SetText(str::getFormatted("%s %u", levelui::Label("cash").get_utf8(), unsigned(cash)));
    }
}

bool TSHShopLoop::OnTaskAnimate()
{
    if (TUtils* utils = TUtils::GetInstance())
        utils->UpdateTimers();
    const float dt = MenuStep();
    // Messages move on in every phase, so one that is still flying when the player leaves goes on
    // during the fade-out.
    TStorage<TVLFlyText, 0>::ForEach(&TVLFlyText::Update);
    TStorage<TVLFlyText, 0>::Remove();
    if (mShowing)
    {
        if (Showing())
        {
            // World 1 passes 0 and world 3 passes 2, as worlds are counted from 1 and the music
            // from 0.
            if (TAudioManager* audio = TAudioManager::GetInstance(); audio && TUserData::GetInstance())
                audio->PlayGameMusic(TUserData::GetInstance()->mWorld - 1);
            TMetrics::SwitchToUpgradeScreen();
            mShowing = false;
            if (mList && mList->IsAnyNew())
                ShowMessage("story_new_upgrades");
            if (mList && mList->GetEntryCount() == 0)
                ShowMessage("all_upgrades_purchased");
        }
    }
    else if (mHiding)
    {
        if (Hiding())
        {
            mHiding = false;
            // The metrics are written only when the player really leaves, not when Reset rebuilds
            // the shop, and before DeleteShop takes the list away.
            if (mList && (mExitMode == kExitMinigame || mExitMode == kExitMainMenu))
                mList->DumpMetrics();
            DeleteShop();
        }
    }
    else if (mPreview && mList)
    {
        mPreview->Update(dt);
        mList->Update(dt);
        UpdateTexts();
        UpdateArrows();
        // Checked on every running frame, so hiding the buttons through DisableContinue lasts only
        // while the tutorial panel is shown.
        if (!mTutorialPanel || !mTutorialPanel->IsShown())
            EnableContinue();
    }
    // On the frame that ends the fade-out the preview is already gone, so the exit or the rebuild
    // follows in the same call. LevelStart sets mShowing, which keeps the next frames out of this
    // block.
    if (!mPreview && !mShowing && !mHiding)
    {
        switch (mExitMode)
        {
        case kExitMinigame:
            if (TUtils* utils = TUtils::GetInstance())
                utils->ToMiniGame();
            break;
        case kExitMainMenu:
            if (TUtils* utils = TUtils::GetInstance())
            {
                utils->SetLoadPart(1);
                utils->LuaLoader();
            }
            break;
        default:
            // Until then the screen stays black, as its fade-in begins.
            if (PicturesReady())
                LevelStart();
            break;
        }
    }
    if (TWindowManager* windows = TWindowManager::GetInstance())
        windows->InvalidateScreen();
    return true;
}

// ---- script functions ----

void TSHShopLoop::ToGame()
{
    mExitMode = kExitMinigame;
    // The purchases are stored at once, while the list still exists; it is deleted at the end of
    // the fade-out.
    if (mList)
        mList->SaveChanges();
    mFade.Set(0.0f);
    mHiding = true;
    mShowing = false;
    // The button stays hidden because mHiding keeps OnTaskAnimate out of the branch that calls
    // EnableContinue.
    levelui::ShowChild(mContinue, false);
}

void TSHShopLoop::ToMenu()
{
    mExitMode = kExitMainMenu;
    mFade.Set(0.0f);
    mShowing = false;
    mHiding = true;
    // The purchases of this visit stay out of the stored progress.
    if (TUserData* progress = TUserData::GetInstance())
        progress->Save();
}

void TSHShopLoop::RollLeft()
{
    if (mList)
        mList->RollLeft();
}

void TSHShopLoop::RollRight()
{
    if (mList)
        mList->RollRight();
}

void TSHShopLoop::Upgrade()
{
    if (mList)
        mList->Upgrade();
}

void TSHShopLoop::EnableContinue()
{
    levelui::ShowChild(mContinue, true);
    levelui::ShowChild(mToMainMenu, true);
}

void TSHShopLoop::DisableContinue()
{
    levelui::ShowChild(mContinue, false);
    levelui::ShowChild(mToMainMenu, false);
}

void TSHShopLoop::UpdateArrows()
{
    // With room for 5, a list of 5 entries shows the panels and a list of 6 the arrows. Without a
    // list the panels show.
    const bool rolls = mList && mList->GetEntryCount() > mList->GetMaxVisible();
    levelui::ShowChild(mLeftArrow, rolls);
    levelui::ShowChild(mRightArrow, rolls);
    levelui::ShowChild(mLeftArrowPanel, !rolls);
    levelui::ShowChild(mRightArrowPanel, !rolls);
}

// ---- touches ----

uint32_t TSHShopLoop::TouchTime()
{
    const TWindowManager* windows = TWindowManager::GetInstance();
    return windows ? windows->GetInputTime() : oxGetMsSinceStart();
}

bool TSHShopLoop::OnMouseDown(const TPoint& point)
{
    TouchDown(point, TouchTime());
    return true;
}

void TSHShopLoop::TouchDown(const TPoint& point, uint32_t madeAt)
{
    if (!mList)
        return;
    const int id = mList->GetUpgradeIdentifier(point);
    // The touches are timed by when the player made them: a slow frame between their handling
    // must not stretch a quick double tap. Only a touch on an entry counts: a touch on nothing
    // never leads to a press.
    const bool again =
        id != TSHUpgradesList::kNoUpgrade && id == mLastTouchedId && madeAt - mLastTouchTime < kDoubleTapMs;
    // OnMouseDown takes no point, so the list has to learn the touched place first.
    mList->OnMouseMove(point);
    // Every touch clears the last refusal, even one on nothing; ExplainRefusal sets a new one only
    // after a double tap.
    mRefusal = str();
    if (again)
    {
        mList->OnMouseDown();
        ExplainRefusal(id);
        // The stored touch is left as it was. After a selecting touch at 1000 ms, one at 1300
        // presses (300 ms), and one at 1450 is still measured from 1000 (450 ms) and only selects.
        return;
    }
    // A touch again on the entry, too late for a double tap: the line tells a slow double click
    // from a touch the game timed wrongly.
    if (id != TSHUpgradesList::kNoUpgrade && id == mLastTouchedId)
        oxWriteDbg(str::getFormatted("Shop: upgrade %d touched again %u ms after its last touch: it stays selected", id,
                                     unsigned(madeAt - mLastTouchTime)));
    // A touch on nothing is stored as well, so entry, empty place, entry in quick succession is no
    // double tap.
    mLastTouchedId = id;
    mLastTouchTime = madeAt;
}

void TSHShopLoop::ExplainRefusal(int id)
{
    // The cases without a text leave mRefusal empty, as TouchDown cleared it, and DescriptionLine
    // falls back to the selection's description.
    switch (mList->Refusal(id))
    {
    case TSHUpgradesList::kCashShort:
        mRefusal = levelui::Label("sh_cannot_afford",
                                  levelui::Number(mList->FindEntry(id)->GetButtonByUpgradeId(id)->GetPrice()),
                                  levelui::Number(mList->GetCash()));
        break;
    case TSHUpgradesList::kLessonFirst: mRefusal = levelui::Label("sh_lesson_first"); break;
    // A header opens its options; what is bought or off the list is not there to touch.
    case TSHUpgradesList::kBuyable:
    case TSHUpgradesList::kHeader:
    case TSHUpgradesList::kNotOffered: break;
    }
}

bool TSHShopLoop::OnMouseUp(const TPoint& point)
{
    if (!mList)
        return true;
    mList->OnMouseUp();
    // A release that opened the buy panel keeps the pressed entry's texts: the panel shows and
    // buys that one, wherever the touch ended.
    if (mList->GetPressedId() == TSHUpgradesList::kNoUpgrade)
        mList->OnMouseMove(point);
    return true;
}

bool TSHShopLoop::OnMouseMove(const TPoint& /*point*/)
{
    // Drags do not reach the list: the selection follows the point only on a touch down and on a
    // release.
    return true;
}

bool TSHShopLoop::OnMouseLeave()
{
    if (mList)
        mList->OnMouseLeave();
    return true;
}

bool TSHShopLoop::OnKeyDown(signed char key, unsigned /*modifiers*/)
{
    if (!IsCheatMode() || key != kReloadKey)
        return true;
    if (TResourceManager* resources = TResourceManager::GetInstance())
        resources->ReloadConfig();
    // Without a built shop there is nothing to fade out, and a shop still waiting for its pictures
    // is built after the reload anyway.
    if (mPreview)
    {
        if (TUserData* progress = TUserData::GetInstance())
            progress->SetCurrLevelNum(progress->GetCurrLevelNum());
        // Reset also drops a pending exit: pressed during the fade-out of ToMenu or ToGame, the
        // key brings the shop back.
        Reset();
        if (TAudioManager* audio = TAudioManager::GetInstance())
            audio->PlaySoundW(kCheatSound);
    }
    return true;
}

// ---- drawing ----

void TSHShopLoop::Draw()
{
    if (!levelui::BeginLevelScene())
        return;
    // End2d closes the scene that BeginLevelScene opened, so it is reached only when that call
    // returned true.
    TRenderer::GetExistingInstance()->End2d();
}

void TSHShopLoop::PostDraw()
{
    // Drawn in this later step so that the black lies over the shop's picture, and left out once
    // the fade is clear.
    if (mFade.GetAlpha() > 0.0f)
        mFade.Draw();
}
