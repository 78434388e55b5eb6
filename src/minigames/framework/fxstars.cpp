/*
 * Keeps a particle sprite from the moment the effect enters its pool until Update finds the system
 * done, or stopped and empty, and asks for removal.
 */
#include "minigames/framework/fxstars.h"

#include "ox/script.h"
#include "toolkit/fxsprite.h"
#include "toolkit/fxsupport.h"
#include "toolkit/spriteholder.h"

using namespace VT51;

TVLMgFxStars::THandle::THandle(TVLMgFxStars* stars) : mStars(stars)
{
    if (stars)
        mAlive = stars->mAlive;
}

TVLMgFxStars* TVLMgFxStars::THandle::get() const
{
    // The flag behind mAlive is owned by the effect alone, so it expires with the effect and the
    // stale raw pointer is not handed out.
    return mAlive.expired() ? nullptr : mStars;
}

TVLMgFxStars::TVLMgFxStars(const str& script, int layer)
{
    fx::Enter(this);
    mParticles = TFxSprite::Create(layer, script, nullptr);
    if (TSpriteHolder* holder = TSpriteHolder::GetInstance())
        holder->AddChild(mParticles);
}

TVLMgFxStars::~TVLMgFxStars()
{
    fx::ReleaseSprite(mParticles);
}

void TVLMgFxStars::SetPosition(const TVec2& position)
{
    fx::SetTranslation(*mParticles, position);
}

void TVLMgFxStars::Stop()
{
    if (TScript* script = mParticles->GetSystem().GetScript())
        script->DoLuaString("gActive=false", -1, 0);
    mStopping = true;
}

void TVLMgFxStars::Update()
{
    const TLuaParticleSystem& system = mParticles->GetSystem();
    if ((mStopping && system.GetParticleCount() == 0) || system.IsDone())
        fx::AskToGo(this);
}
