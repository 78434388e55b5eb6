#include "pirateship/play/tutorial_shop.h"

#include "shell/scriptcall.h"
#include "shell/utils.h"
#include "shop/upgradessteering.h"

using namespace VT51;

namespace {
constexpr int kLastFrame = 10;
constexpr int kEntriesBackFrame = 6; // leaving it switches the upgrade entries on
constexpr int kPurchaseFrame = 7;    // waits for the first purchase
constexpr int kAfterPurchaseFrame = 8;
constexpr int kContinueFrame = 9; // leaving it shows the screen's continue buttons
constexpr int kStartRolls = 2;    // the list rolls this far at the start, to bring the lesson's entry in
constexpr const char* kEnableContinue = "EnableContinue();";

// Frames that pass at once: the start, and the purchase (7) and the pause after it (8), which
// without an upgrade list to buy from have nothing to wait for.
bool PassesAtOnce(int frame)
{
    return frame == 0 || frame == kPurchaseFrame || frame == kAfterPurchaseFrame;
}
} // namespace

// Neither the base's start nor its end: the shop counts no wrong taps.
void TPSTutorial_Shop::OnStart()
{
    mStepLength = 5.0f;
    mStepTime = mStepLength;
    if (mUpgrades)
        mUpgrades->SetEnableUpgrades(false);
}

void TPSTutorial_Shop::OnEnd()
{
    if (mUpgrades)
        mUpgrades->SetEnableUpgrades(true);
}

// The base's Process is not run: the shop's hints carry no frame time.
void TPSTutorial_Shop::Process()
{
    if (mUpgrades)
        ProcessInShop();
    else
        ProcessTimed();
}

void TPSTutorial_Shop::Advance()
{
    mStepTime = mStepLength;
    NextFrame();
}

// Nothing counts the step timer down here: a hint ends when the player skips it (the timer then
// stands at -1), frame 7 also with the first purchase, and frame 8 at the next step.
void TPSTutorial_Shop::ProcessInShop()
{
    if (mFrame == 0)
    {
        for (int roll = 0; roll < kStartRolls; ++roll)
            mUpgrades->RollLeft();
        NextFrame();
    }
    if (mFrame > kLastFrame)
        return;
    const bool skipped = mStepTime < 0.0f;
    switch (mFrame)
    {
    case kEntriesBackFrame:
        if (skipped)
        {
            mStepTime = mStepLength;
            mUpgrades->SetEnableUpgrades(true);
            NextFrame();
        }
        break;
    case kPurchaseFrame:
        if (skipped || mUpgrades->IsUpgradeBought())
            Advance();
        break;
    case kAfterPurchaseFrame: Advance(); break;
    case kContinueFrame:
        if (skipped)
        {
            Advance();
            RunScriptCommand(str(kEnableContinue));
        }
        break;
    default:
        if (skipped)
            Advance();
        break;
    }
}

void TPSTutorial_Shop::ProcessTimed()
{
    if (mFrame > kLastFrame)
        return;
    if (PassesAtOnce(mFrame))
    {
        if (mFrame != 0)
            mStepTime = mStepLength;
        NextFrame();
        return;
    }
    if (!CountDown(eTimeUp::kBelowZero))
        return;
    Advance();
}
