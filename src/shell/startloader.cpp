#include "shell/startloader.h"

#include <lua.hpp>

#include <algorithm>

#include "ox/animatedtexture.h"
#include "ox/drawspec.h"
#include "ox/luabind.h"
#include "ox/modalwindow.h"
#include "ox/oxos.h"
#include "ox/renderer.h"
#include "ox/windowmanager.h"
#include "ox/windowstyle.h"
#include "shell/scriptcall.h"
#include "toolkit/resourcemanager.h"

using namespace VT51;

namespace {

constexpr const char* kSetProgress = "SetProgress";
constexpr int kPictureLayer = 10;

} // namespace

TVLStartLoader::TVLStartLoader()
    : mWarmUp([](double budgetMs) {
          TRenderer* renderer = TRenderer::GetExistingInstance();
          return !renderer || renderer->WarmUpDrawStates(budgetMs);
      })
{
    if (lua_State* L = GetWindowScriptState())
        PublishMethod(L, kSetProgress, this, &TVLStartLoader::SetProgress);
}

TVLStartLoader::~TVLStartLoader()
{
    WithdrawMethod(GetWindowScriptState(), kSetProgress, this);
}

void TVLStartLoader::Init(TWindowStyle& style)
{
    TWindow::Init(style);
    StartWindowAnimation(0, TAnimTask::kRepeatFromNow);
    if (TModalWindow* modal = FindParentModal())
        modal->SetDefaultFocus(this);
    const float x = float(style.GetNumber("progress_pos_x", 0.0));
    const float y = float(style.GetNumber("progress_pos_y", 0.0));
    mPicture = TAnimatedSprite::Create(kPictureLayer);
    mPicture->mDrawSpec.mBlendMode = 0;
    mPicture->SetTexture(TAnimatedTexture::Get(kPicture, true));
    mPicture->mDrawSpec.mMatrix[2] = TVec3(x, y, 1.0f);
    SetProgress(0);
}

void TVLStartLoader::SetProgress(int percent)
{
    if (percent >= 100)
    {
        // The resource manager may report 100 more than once (the last file, then the empty
        // queue); the hand-over waits for the device's first draws (see OnTaskAnimate).
        mConfigLoaded = true;
        return;
    }
    if (!mPicture)
        return;
    const unsigned frames = unsigned(mPicture->GetNumFrames());
    mPicture->SetCurrentFrame(int(frames * unsigned(std::max(percent, 0)) / 100u));
}

void TVLStartLoader::HandOver()
{
    if (mHandedOver)
        return;
    mHandedOver = true;
    RunScriptCommand("CreateScenes()");
    RunScriptCommand("DecreaseFadeCount();");
    RunScriptCommand("CloseWindow()");
}

void TVLStartLoader::WarmUp(uint32_t sliceEnd)
{
    const int32_t left = int32_t(sliceEnd - oxGetMsSinceStart());
    if (left >= kLeastWarmUpMs)
        mWarmedUp = mWarmUp(double(left));
}

bool TVLStartLoader::OnTaskAnimate()
{
    // A frame of its own for building the menus, which the loading slices have not touched.
    if (mConfigLoaded && mWarmedUp)
    {
        HandOver();
        return true;
    }
    // The loading slice and the device's first draws share one slice a frame.
    const uint32_t sliceEnd = oxGetMsSinceStart() + TResourceManager::kSliceMs;
    TResourceManager* resources = TResourceManager::GetInstance();
    if (resources && resources->IsRebuildPending())
    {
        // The enter hook only marked the load; the new manager queues every configuration file
        // and runs this frame's loading slice.
        resources->SetRebuildPending(false);
        TResourceManager::Create(false);
        resources = TResourceManager::GetInstance();
    }
    else if (!resources)
    {
        if (!mConfigLoaded)
            oxWriteDbg("Start loader: there is no resource manager; nothing to load");
        SetProgress(100);
    }
    else if (!resources->IsConfigLoaded())
    {
        // Until the first draws are done they take a share of each slice; the loading the rest.
        resources->LoadConfig(mWarmedUp ? TResourceManager::kSliceMs : TResourceManager::kSliceMs - kWarmUpShareMs);
    }
    if (!mMenuDataCreated)
    {
        mMenuDataCreated = true;
        if (resources)
            resources->CreateMenuData();
    }
    if (!mWarmedUp)
        WarmUp(sliceEnd);
    if (!mMenuPicturesStarted && mWarmedUp && resources && resources->IsConfigLoaded())
    {
        mMenuPicturesStarted = true;
        resources->StartMenuPictures();
    }
    if (TWindowManager* windows = TWindowManager::GetInstance())
        windows->InvalidateScreen();
    return true;
}

void TVLStartLoader::Draw()
{
    TRenderer* renderer = TRenderer::GetExistingInstance();
    if (!renderer || !renderer->Begin2d())
        return;
    renderer->FillRect(TURect(0, 0, 1024, 768), TColor(0.0f, 0.0f, 0.0f, 1.0f));
    renderer->End2d();
}

void TVLStartLoader::PostDraw()
{
    TRenderer* renderer = TRenderer::GetExistingInstance();
    if (!mPicture || !renderer || !renderer->Begin2d())
        return;
    mPicture->Draw(TDrawSpec(TVec2(0.0f, 0.0f), 1.0f, 1.0f, 0), -1);
    renderer->End2d();
}
