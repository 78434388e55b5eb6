/*
 * Runs scripted particle effects as sprites. Create records the sprite in a map of live ones,
 * publishes it to its Lua state and loads the script; Init then registers it with a task, which
 * holds it weakly. Each run of the task steps the registered effects and detaches the finished
 * ones. Drawing supplies the position and up direction offered to the script and also opens the
 * gate for updates, so an effect stands still until its first Draw. A script's CreateFx call finds
 * its sprite through the map and hangs a child effect under gParent.
 */
#include "toolkit/fxsprite.h"

#include <lua.hpp>

#include <map>

#include "ox/luatable.h"
#include "ox/oxos.h"
#include "ox/platform.h"
#include "ox/script.h"
#include "toolkit/shelllink.h"

using namespace VT51;

namespace {

// The live effect sprites. Scripts name sprites by address, and with one Lua state shared by
// every effect a script may name a sprite that is gone: it is looked up here first.
std::map<const TFxSprite*, std::weak_ptr<TFxSprite>>& LiveSprites()
{
    static std::map<const TFxSprite*, std::weak_ptr<TFxSprite>> live;
    return live;
}

std::shared_ptr<TFxSprite> Live(const void* address)
{
    // The address serves just as a key and is not dereferenced, so a stale or null one yields
    // null.
    const auto found = LiveSprites().find(static_cast<const TFxSprite*>(address));
    return found == LiveSprites().end() ? nullptr : found->second.lock();
}

str WithScriptExtension(const str& name)
{
    const str extension(".lua");
    if (name.length_u() >= extension.length_u() && name.substr(name.length_u() - extension.length_u(), -1) == extension)
        return name;
    return name + extension;
}

} // namespace

bool TEmitterLocus::Process(TParticleState&, TParticleMachineState& machine)
{
    const float values[2] = {mValue.x, mValue.y};
    return machine.Push(values, 2);
}

bool TEmitterUp::Process(TParticleState&, TParticleMachineState& machine)
{
    const float values[2] = {mValue.x, mValue.y};
    return machine.Push(values, 2);
}

TFxSpriteAnimTask* TFxSprite::mAnimTask = nullptr;

TFxSprite::TFxSprite(int layer) : TSprite(layer), mSystem(nullptr) {}

TFxSprite::~TFxSprite()
{
    LiveSprites().erase(this);
}

std::shared_ptr<TFxSprite> TFxSprite::Create(int layer, const str& name, TFxSpriteAnimTask* task)
{
    auto sprite = std::make_shared<TFxSprite>(layer);
    LiveSprites()[sprite.get()] = sprite;
    // Published before Init so that CreateFx and gParent are in place when the script loads.
    sprite->PublishToScript();
    const int slash = name.find(uint32_t('/'));
    // "fire/main" gives the folder "fire", so a child with spec "spark" loads "fire/spark.lua". A
    // name without a slash is its own folder.
    sprite->mFolder = slash >= 0 ? name.substr(0, slash) : name;
    if (!name.empty())
        sprite->Init(name, task, false);
    return sprite;
}

void TFxSprite::PublishToScript()
{
    TScript* script = mSystem.GetScript();
    lua_State* L = script ? script->GetOwnState() : nullptr;
    if (!L)
        return;
    lua_pushlightuserdata(L, this);
    lua_pushcclosure(L, &TFxSprite::LuaCreateFx, 1);
    lua_setfield(L, LUA_GLOBALSINDEX, "CreateFx");
    lua_pushlightuserdata(L, this);
    lua_setfield(L, LUA_GLOBALSINDEX, "gParent");
}

bool TFxSprite::Init(const str& name, TFxSpriteAnimTask* task, bool reset)
{
    const std::shared_ptr<TFxSprite> self = GetRef();
    if (reset)
    {
        mStarted = false;
        mSystem.NewScript();
        PublishToScript();
    }
    if (name.empty())
        return true;
    // Registered before Load, so both sources are there when the script names them.
    mSystem.RegisterDataSource("dLocus", &mLocus);
    mSystem.RegisterDataSource("dUp", &mUp);
    const str script = WithScriptExtension(name);
    // On failure the sprite stays out of the task and keeps its former effect name.
    if (!mSystem.Load(script))
        return false;
    mEffectName = script;
    if (!task)
        task = GetAnimTask();
    if (task && self)
        task->Add(self);
    return true;
}

int TFxSprite::LuaCreateFx(lua_State* L)
{
    if (const std::shared_ptr<TFxSprite> sprite = Live(lua_touserdata(L, lua_upvalueindex(1))))
        sprite->CreateFx(L);
    else
        oxWriteDbg("CreateFx: the effect sprite that made this call is gone");
    return 0;
}

void TFxSprite::CreateFx(lua_State* L)
{
    const int top = lua_gettop(L);
    if (!lua_istable(L, 1))
    {
        oxWriteDbg("CreateFx: expects a table {spec=, x=, y=, layer=}");
        return;
    }
    auto read = [L](const char* key) {
        // Index 1 is absolute, so the values that earlier reads left on the stack do not shift the
        // table. A missing or non-numeric field reads as 0.
        lua_getfield(L, 1, key);
        return lua_isnumber(L, -1) ? float(lua_tonumber(L, -1)) : 0.0f;
    };
    const float x = read("x");
    const float y = read("y");
    const int layer = int(read("layer"));
    lua_getfield(L, 1, "spec");
    const str spec = lua_isstring(L, -1) ? str(lua_tostring(L, -1)) : str();
    lua_getfield(L, LUA_GLOBALSINDEX, "gParent");
    // Looked up before Create, because publishing the child sets gParent anew.
    const std::shared_ptr<TFxSprite> parent = Live(lua_touserdata(L, -1));
    lua_settop(L, top);
    if (!parent)
    {
        oxWriteDbg("CreateFx: gParent names no live effect sprite; nothing created");
        return;
    }
    const str name = mFolder.empty() ? spec : mFolder + "/" + spec;
    const std::shared_ptr<TFxSprite> child = Create(layer, name, nullptr);
    child->mParticleOffset = TVec3(x, y, 1.0f);
    parent->AddChild(child, false);
}

void TFxSprite::Update(int ms)
{
    if (mStarted)
        mSystem.Update(ms);
}

void TFxSprite::Draw(const TDrawSpec& parentSpec, int depth)
{
    if (!mVisible)
        return;
    const TDrawSpec spec = mDrawSpec.GetRelative(parentSpec);
    const TMat3& matrix = spec.mMatrix;
    mLocus.mValue = TVec2(matrix[2].x, matrix[2].y);
    // The y axis is negated because screen y grows downwards: an unturned matrix has the axis (0,
    // 1), which gives the up direction (0, -1).
    mUp.mValue = TVec2(matrix[1].x, -matrix[1].y);
    mStarted = true;
    auto child = mChildren.begin();
    // This relies on the children being ordered by layer: those below 0 are drawn behind the
    // sprite's own picture and particles, and the later loop goes on from the same iterator. Depth
    // 0 draws no children.
    if (depth != 0)
        for (; child != mChildren.end() && (*child)->GetLayer() < 0; ++child)
            (*child)->Draw(spec, depth - 1);
    if (mTexture)
        DrawSprite(spec);
    mSystem.Draw(mParticleOffset);
    if (depth != 0)
        for (; child != mChildren.end(); ++child)
            (*child)->Draw(spec, depth - 1);
}

TFxSpriteAnimTask* TFxSprite::GetAnimTask()
{
    if (mAnimTask)
        return mAnimTask;
    TPlatform* platform = TPlatform::GetInstance();
    if (!platform)
        return nullptr;
    mAnimTask = new TFxSpriteAnimTask();
    platform->AdoptTask(mAnimTask);
    mAnimTask->SetDelay(15, TAnimTask::kRepeatFromNow);
    return mAnimTask;
}

TFxSpriteAnimTask::TFxSpriteAnimTask() : mLastTime(GetTime()) {}

TFxSpriteAnimTask::~TFxSpriteAnimTask()
{
    // Without this GetAnimTask would go on handing out a dangling pointer; now it makes a new task
    // on the next need.
    if (TFxSprite::mAnimTask == this)
        TFxSprite::mAnimTask = nullptr;
}

bool TFxSpriteAnimTask::Animate()
{
    const uint32_t now = GetTime();
    unsigned steps = 0;
    // 30 ms since the last run give 30 / 12 = 2 steps; 100 ms would give 8 and are cut to 4, so a
    // long stall does not cause a burst of updates.
    if (GetGameStep() >= 0.00001f)
        steps = std::min((now - mLastTime) / unsigned(TFxSprite::kStepMs), 4u);
    for (auto entry = mSprites.begin(); entry != mSprites.end();)
    {
        // Taken before the erase, which invalidates the entry's own iterator. Inserts made by
        // CreateFx during an update leave set iterators valid.
        const auto next = std::next(entry);
        const std::shared_ptr<TFxSprite> sprite = entry->lock();
        if (!sprite || sprite->mSystem.IsDone())
        {
            mSprites.erase(entry);
            if (sprite && sprite->GetParent())
                sprite->GetParent()->RemoveChild(sprite);
        }
        else
            for (unsigned i = 0; i < steps; ++i)
                sprite->Update(TFxSprite::kStepMs);
        entry = next;
    }
    // Moved on even when no step was run, so time spent paused is not made up afterwards.
    mLastTime = now;
    return !mSprites.empty();
}
