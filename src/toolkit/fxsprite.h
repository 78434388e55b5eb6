// TFxSprite: a sprite that plays one scripted particle effect inside the sprite tree. It feeds
// the effect its screen position ("dLocus") and up direction ("dUp") from its last drawing,
// draws the particles as part of itself, and is advanced in 12 ms steps by one shared task
// (at most four steps a run, none while the game is paused). Effect scripts spawn child effects
// with CreateFx{spec=, x=, y=, layer=}: the child's script is the spec in the creator's folder.
// A sprite whose effect is done leaves its parent.
#pragma once

#include <memory>
#include <set>

#include "ox/particles.h"
#include "ox/sprite.h"
#include "ox/str.h"
#include "ox/task.h"
#include "ox/vectors.h"

struct lua_State;

// A data source pushing one fixed pair of floats.
class TEmitterLocus : public VT51::TParticleFunction
{
    OX_DYNAMIC_CLASS(TEmitterLocus, VT51::TParticleFunction)

    int GetReturnSize(int, const uint8_t*) override { return 2; }
    bool Process(VT51::TParticleState& particle, VT51::TParticleMachineState& machine) override;

    VT51::TVec2 mValue{400.0f, 300.0f};
};

class TEmitterUp : public VT51::TParticleFunction
{
    OX_DYNAMIC_CLASS(TEmitterUp, VT51::TParticleFunction)

    int GetReturnSize(int, const uint8_t*) override { return 2; }
    bool Process(VT51::TParticleState& particle, VT51::TParticleMachineState& machine) override;

    VT51::TVec2 mValue{0.0f, -1.0f};
};

class TFxSpriteAnimTask;

class TFxSprite : public VT51::TSprite
{
    OX_CLASS(TFxSprite, VT51::TSprite)

    static constexpr int kStepMs = 12;

    // The sprite, whether or not its effect loads. A name without ".lua" gets it, so a name is
    // never run as Lua source.
    static std::shared_ptr<TFxSprite> Create(int layer, const VT51::str& name, TFxSpriteAnimTask* task);

    explicit TFxSprite(int layer);
    ~TFxSprite() override;

    // Loads the effect and registers the sprite with the task (the shared one when null).
    bool Init(const VT51::str& name, TFxSpriteAnimTask* task, bool reset);
    // One step of the effect, once the sprite has been drawn.
    void Update(int ms);
    void Draw(const VT51::TDrawSpec& parentSpec, int depth) override;
    std::shared_ptr<TFxSprite> GetRef() { return GetCast<TFxSprite>(); }

    // The shared task, made and handed to the platform on first need; null without a platform.
    static TFxSpriteAnimTask* GetAnimTask();

    const VT51::str& GetEffectName() const { return mEffectName; }
    const VT51::str& GetFolder() const { return mFolder; }
    bool IsStarted() const { return mStarted; }
    VT51::TLuaParticleSystem& GetSystem() { return mSystem; }
    const TEmitterLocus& GetLocus() const { return mLocus; }
    const TEmitterUp& GetUp() const { return mUp; }

    VT51::TVec3 mParticleOffset;

private:
    friend class TFxSpriteAnimTask;
    // Points "CreateFx" and "gParent" of the effect's Lua state at this sprite.
    void PublishToScript();
    static int LuaCreateFx(lua_State* L);
    void CreateFx(lua_State* L);

    TEmitterLocus mLocus;
    TEmitterUp mUp;
    VT51::TLuaParticleSystem mSystem;
    VT51::str mEffectName;
    VT51::str mFolder;
    bool mStarted = false;

    static TFxSpriteAnimTask* mAnimTask;
};

class TFxSpriteAnimTask : public VT51::TAnimTask
{
public:
    TFxSpriteAnimTask();
    ~TFxSpriteAnimTask() override;
    bool Animate() override;

    void Add(const std::shared_ptr<TFxSprite>& sprite) { mSprites.insert(sprite); }
    size_t GetSpriteCount() const { return mSprites.size(); }

private:
    std::set<std::weak_ptr<TFxSprite>, std::owner_less<std::weak_ptr<TFxSprite>>> mSprites;
    uint32_t mLastTime;
};
