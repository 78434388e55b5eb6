// The stacker's catching: products falling past the heroine, the catch against the top of her
// stack, the plate with its positions and catch outline, runs of equal products, completed
// orders, bad catches, and the highlight of the product about to be caught.
#include <algorithm>

#include "minigames/framework/tutorial.h"
#include "minigames/stacker/datakeys.h"
#include "minigames/stacker/level.h"
#include "minigames/stacker/product.h"
#include "minigames/stacker/tutorialsteps.h"
#include "progress/datacontainer.h"
#include "toolkit/fxsupport.h"

using namespace VT51;

namespace {

// Where the tutorial's first bad product starts: above the hold point, well off the screen.
constexpr float kTutorialBadStartY = -512.0f;
// A missed product falls on behind the heroine (layer 1000), before the background (500).
constexpr int kMissedProductLayer = 900;

void SkipTutorialStep()
{
    if (TVLMgTutorial* tutorial = TVLMgTutorial::GetInstance())
        tutorial->SkipStep(false);
}

} // namespace

void TVLStackerLevel::ProcessProductsFalling(float dt)
{
    const unsigned step = TutorialStep();
    for (size_t i = 0; i < mFalling.size();)
    {
        TVLStackerProduct* product = mFalling[i];
        product->Update(dt);
        if (step == kStCollectBadFood && product->IsBad() && product->GetPosition().y >= kTutorialHoldPoint.y)
        {
            // The tutorial holds the bad product where its hint points for as long as the step lasts.
            product->SetPosition(kTutorialHoldPoint);
            if (TVLMgTutorial* tutorial = TVLMgTutorial::GetInstance())
                tutorial->Resume();
        }
        if (product->GetLayer() != kMissedProductLayer && FellPastTheCatch(*product))
            product->SetLayer(kMissedProductLayer);
        if (product->GetPosition().y > mProductFinishY)
        {
            delete product;
            mFalling.erase(mFalling.begin() + ptrdiff_t(i));
            continue;
        }
        if (mState == kPlay && product->HitTest(mCatchPoly))
        {
            mFalling.erase(mFalling.begin() + ptrdiff_t(i));
            if (Catch(product))
                return;
            continue;
        }
        ++i;
    }
}

bool TVLStackerLevel::Catch(TVLStackerProduct* product)
{
    // The heroine gives way under the catch: the faster the product, the harder.
    const float fastest = std::max(mGoodSpeedFinish, mBadSpeedFinish);
    mRecoilRunning = true;
    mRecoilTime = 0.0f;
    mRecoilStrength = fastest > 0.0f ? product->GetFallSpeed() / fastest : 1.0f;
    if (product->IsBad())
    {
        CreateFallProductEffect(*product);
        RemoveProductFromPlate(product->GetPower());
        delete product;
        return false;
    }
    AddProductToPlate(product);
    if (TutorialStep() >= kStCollectSameFood && CheckSameProductStride())
        return true;
    return CheckOrderComplete();
}

bool TVLStackerLevel::FellPastTheCatch(const TVLStackerProduct& product) const
{
    const float top = product.GetPosition().y + product.GetLocalOutline().GetBoundingBox().top;
    return top > mCatchPoly.GetBoundingBox().bottom;
}

void TVLStackerLevel::ProcessProductsHighlight()
{
    if (mState != kPlay)
    {
        mHighlight->SetVisible(false);
        return;
    }
    const TFRect catchBounds = mCatchPoly.GetBoundingBox();
    TVLStackerProduct* lowest = nullptr;
    for (TVLStackerProduct* product : mFalling)
    {
        product->SetHightlighted(false);
        const TFRect extent = product->GetLocalOutline().GetBoundingBox();
        const float x = product->GetPosition().x;
        const bool above = x + extent.left <= catchBounds.right && x + extent.right >= catchBounds.left;
        // The one about to be caught: a product that has fallen past the catch area is missed.
        if (above && !FellPastTheCatch(*product) && (!lowest || product->GetPosition().y > lowest->GetPosition().y))
            lowest = product;
    }
    if (lowest)
        lowest->SetHightlighted(true);
}

void TVLStackerLevel::AddProductToPlate(TVLStackerProduct* product)
{
    mPlate.push_back(product);
    UpdateProductPositions();
    UpdateHitPoly();
    UpdateCloudText();
    fx::PlaySound("audio/sfx/minigame_stacker/catch_good");
}

void TVLStackerLevel::RemoveProductFromPlate(unsigned count)
{
    if (mPlate.empty())
        return;
    const size_t removed = std::min(size_t(count), mPlate.size());
    for (size_t i = mPlate.size() - removed; i < mPlate.size(); ++i)
        delete mPlate[i];
    mPlate.resize(mPlate.size() - removed);
    UpdateProductPositions();
    UpdateHitPoly();
    UpdateCloudText();
}

void TVLStackerLevel::CreateNewOrder()
{
    for (TVLStackerProduct* product : mPlate)
        delete product;
    mPlate.clear();
    UpdateProductPositions();
    UpdateHitPoly();
    UpdateCloudText();
}

void TVLStackerLevel::UpdateProductPositions()
{
    // Each product's outline is centred on the stack's x, its bottom edge on the top edge of the
    // one below.
    TVec2 base = mFirstProductOffset;
    for (TVLStackerProduct* product : mPlate)
    {
        const TPoly& outline = product->GetLocalOutline();
        const TFRect bounds = outline.GetBoundingBox();
        const float height = bounds.bottom - bounds.top;
        product->SetPosition(mKettaPosition + TVec2(base.x, base.y - height * 0.5f) - outline.GetCenter());
        base.y -= height;
    }
}

void TVLStackerLevel::UpdateHitPoly()
{
    // A product is caught when it touches the top of the stack, or the tray when there is none.
    if (mPlate.empty())
    {
        mCatchPoly = mPlateOutline;
        mCatchPoly.Translate(mKettaPosition + mTrayOffset);
        return;
    }
    const TVLStackerProduct* top = mPlate.back();
    mCatchPoly = top->GetLocalOutline();
    mCatchPoly.Translate(top->GetPosition());
}

void TVLStackerLevel::UpdateCloudText()
{
    mCloudText->SetText(str::getFormatted("%d", int(mProductsPerOrder) - int(mPlate.size())));
}

bool TVLStackerLevel::CheckSameProductStride()
{
    const size_t length = mSameProductsRequired;
    if (mPlate.size() < length)
        return false;
    const size_t first = mPlate.size() - length;
    const str& picture = mPlate[first]->GetPicture();
    for (size_t i = first + 1; i < mPlate.size(); ++i)
        if (!(mPlate[i]->GetPicture() == picture))
            return false;
    for (size_t i = first; i < mPlate.size(); ++i)
        CreateFlyProductEffect(*mPlate[i]);
    CreateTimeBonusEffect(mPlate.back()->GetPosition(), mBonusTime);
    RemoveProductFromPlate(unsigned(length));
    CountSet();
    bool sceneChanged = false;
    if (TutorialStep() == kStCollectSameFood)
    {
        SkipTutorialStep();
        RemoveFallingProducts();
        // The first bad product falls towards the hold point of the bad-product step.
        if (!mBad.empty())
            CreateProduct(mBad.front(), true, TVec2(kTutorialHoldPoint.x, kTutorialBadStartY));
        sceneChanged = true;
    }
    fx::PlaySound("audio/sfx/minigame_stacker/stack_collected_bonus");
    return sceneChanged;
}

bool TVLStackerLevel::CheckOrderComplete()
{
    if (mPlate.size() < mProductsPerOrder)
        return false;
    for (const TVLStackerProduct* product : mPlate)
        CreateFlyProductEffect(*product);
    CreateNewOrder();
    CountSet();
    bool sceneChanged = false;
    if (TutorialStep() == kStCollectDiffFood)
    {
        SkipTutorialStep();
        RemoveFallingProducts();
        sceneChanged = true;
    }
    fx::PlaySound("audio/sfx/minigame_stacker/stack_collected");
    return sceneChanged;
}

void TVLStackerLevel::CountSet()
{
    ++mCompletedSets;
    if (TDataContainer* data = TDataContainer::GetInstance())
    {
        data->SetInt(stkeys::kCurrSubs, mCompletedSets);
        data->SetInt(stkeys::kUpdateSubs, 1);
    }
}

void TVLStackerLevel::RemoveFallingProducts()
{
    for (TVLStackerProduct* product : mFalling)
        delete product;
    mFalling.clear();
}
