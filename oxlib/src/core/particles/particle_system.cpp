// TLuaParticleSystem: the effect's Lua state, its streams, its pool, spawning and animating.
#include <lua.hpp>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>

#include "core/particles/particle_functions.h"
#include "core/particles/particle_lua.h"
#include "ox/assetmanager.h"
#include "ox/file.h"
#include "ox/oxos.h"
#include "ox/platform.h"
#include "ox/random.h"
#include "ox/script.h"
#include "ox/scriptcode.h"

namespace VT51 {

TFailure TLuaParticleSystem::mDefaultFailureHandler;
TFailure* TLuaParticleSystem::mFailureHandler = &TLuaParticleSystem::mDefaultFailureHandler;
// One generator serves all the systems. The first constructor creates and seeds it, gRandomCount
// counts the systems alive, and the destructor that brings the count to 0 deletes it.
TRandom* TLuaParticleSystem::gRandom = nullptr;
int TLuaParticleSystem::gRandomCount = 0;
// The Lua state that systems hold in common while the shared-state setting is on, null otherwise.
// gScriptUseCount counts its holders, and the last ReleaseScript deletes it.
TScript* TLuaParticleSystem::gScript = nullptr;
int TLuaParticleSystem::gScriptUseCount = 0;
uint32_t TLuaParticleSystem::gUpdateCount = 0;

namespace {

const char kSharedState[] = "lpsonescript";

// Script names of the operators (class names only) and of the particle functions (also defined
// as Lua functions that build commands), in registration order.
struct TClassName
{
    const char* name;
    TClassId (*classId)();
};
const TClassName kOperators[] = {
    {"assign", &FAssign::ClassId},
    {"lt", &FLt::ClassId},
    {"le", &FLe::ClassId},
    {"add", &FAdd::ClassId},
    {"unm", &FUnm::ClassId},
    {"mul", &FMul::ClassId},
    {"div", &FDiv::ClassId},
    {"sub", &FSub::ClassId},
    {"index", &FIndex::ClassId},
    {"vindex", &FVIndex::ClassId},
    {"newindex", &FNewIndex::ClassId},
};
// RegisterFunction receives each of these, while the operators above only enter mClassNames. fLess
// and fLessEqual give scripts a callable form of the same classes that serve lt and le.
const TClassName kFunctions[] = {
    {"fTimeScale", &FTimeScale::ClassId},
    {"fAge", &FAge::ClassId},
    {"fPick", &FPick::ClassId},
    {"fSelect", &FSelect::ClassId},
    {"fFade", &FFade::ClassId},
    {"fHsl", &FHSL::ClassId},
    {"fOpenCycle", &FOpenCycle::ClassId},
    {"fClosedCycle", &FClosedCycle::ClassId},
    {"fAlpha", &FAlpha::ClassId},
    {"fDebug", &FDebug::ClassId},
    {"fDistance", &FDistance::ClassId},
    {"f2dRadius", &F2dRadius::ClassId},
    {"f2dRotation", &F2dRotation::ClassId},
    {"fVec", &FVec::ClassId},
    {"fRange", &FRange::ClassId},
    {"fExpire", &FExpire::ClassId},
    {"fLess", &FLt::ClassId},
    {"fLessEqual", &FLe::ClassId},
};

// Loads a chunk and calls it (no arguments, all results dropped); a failure is written as a
// debug line, since these chunks are the engine's own.
void RunChunk(lua_State* L, const char* code, size_t size, const char* chunkName)
{
    const int top = lua_gettop(L);
    // Either call leaves its error message on top of the stack when it fails, so one read of index
    // -1 covers both. It must be read before lua_settop drops it.
    if (luaL_loadbuffer(L, code, size, chunkName) != 0 || lua_pcall(L, 0, LUA_MULTRET, 0) != 0)
        oxWriteDbg(str::getFormatted("TLuaParticleSystem: %s failed: %s", str(chunkName),
                                     str(lua_isstring(L, -1) ? lua_tostring(L, -1) : "?")));
    lua_settop(L, top);
}

// The math library, which particle states open beside the script host's own.
void OpenParticleLibraries(lua_State* L)
{
    lua_pushcfunction(L, luaopen_math);
    lua_pushstring(L, LUA_MATHLIBNAME);
    lua_call(L, 1, 0);
}

} // namespace

// A missing asset is invalid. One that is not loaded yet gets its load call first, and then any
// status except kFailed passes.
bool IsValidAsset(const std::shared_ptr<TAsset>& asset)
{
    if (!asset)
        return false;
    if (asset->GetStatus() == TAsset::kNotLoaded)
        asset->InternalLoadNow();
    return asset->GetStatus() != TAsset::kFailed;
}

// A null renderer makes the system create a T2dParticleRenderer and own it. A renderer passed in
// stays the caller's and must outlive this system, since Draw and SetTexture use it.
TLuaParticleSystem::TLuaParticleSystem(TParticleRenderer* renderer)
    : mRenderer(renderer), mCollection(new TParticleCollection())
{
    if (!mRenderer)
    {
        mRenderer = new T2dParticleRenderer();
        mOwnsRenderer = true;
    }
    if (!gRandom)
    {
        int32_t guid[4];
        oxGenerateGUID(guid);
        uint32_t key[4];
        // The 16 bytes of the GUID become the four 32-bit words of the seed.
        std::memcpy(key, guid, sizeof key);
        gRandom = new TRandom();
        gRandom->SeedArray(key, 4);
    }
    ++gRandomCount;
    NewScript();
}

TLuaParticleSystem::~TLuaParticleSystem()
{
    if (--gRandomCount == 0)
    {
        delete gRandom;
        gRandom = nullptr;
    }
    ReleaseScript();
    mCode.reset();
    FreeParticleMemory();
    delete mCollection;
    if (mOwnsRenderer)
        delete mRenderer;
}

// Gives up the state in one of three ways: a private state is deleted, a shared one is deleted by
// its last holder, and otherwise only this system's traces are taken out of it. mScript is null
// afterwards, so a second call does nothing.
void TLuaParticleSystem::ReleaseScript()
{
    if (!mScript)
        return;
    if (mScript == gScript)
    {
        lua_State* L = mScript->GetOwnState();
        if (--gScriptUseCount == 0)
        {
            delete gScript;
            gScript = nullptr;
        }
        else if (L)
        {
            // This effect's update goes; the other systems keep the state.
            lua_pushnil(L);
            lua_setglobal(L, mUpdateName.get_utf8());
            // Another system may have put itself in the slot since, and then its entry must stay.
            if (oxGetParticleSlot(L) == this)
                oxSetParticleSlot(L, nullptr);
            // A full collection frees what only the removed Update function still referred to,
            // instead of leaving it in a state that lives on.
            lua_gc(L, LUA_GCCOLLECT, 0);
        }
    }
    else
    {
        delete mScript;
    }
    mScript = nullptr;
}

void TLuaParticleSystem::FreeParticleMemory()
{
    // The collection works on records inside mParticleMemory, so it is reset before the array
    // goes.
    mCollection->Reset();
    delete[] mParticleMemory;
    mParticleMemory = nullptr;
    mRecordMembers = 0;
}

// Puts the system back to an empty effect with a usable Lua state. Streams, member sizes, data
// sources and particles are dropped first. Then the state is found or made, the globals are bound
// to this system, and the renderer's init string runs last because it needs those globals and the
// library chunk.
void TLuaParticleSystem::NewScript()
{
    mArgumentPoolFill = 0;
    mScratchStream.clear();
    mAnimStream.clear();
    mInitStream.clear();
    mMemberSizes.clear();
    mDataSources.clear();
    FreeParticleMemory();

    if (TPlatform::IsEnabled(kSharedState) && mUpdateName.empty())
    {
        // This system's Update lives on in the shared state under its own name.
        mUpdateIndex = gUpdateCount++;
        mUpdateName = str::getFormatted("Update%d", mUpdateIndex);
    }
    bool newState = false;
    if (TPlatform::IsEnabled(kSharedState) && gScript)
    {
        // A system that already holds the shared state keeps it without counting again, as
        // ReleaseScript takes back just one use per system.
        if (mScript != gScript)
        {
            ReleaseScript();
            ++gScriptUseCount;
            mScript = gScript;
        }
    }
    else
    {
        ReleaseScript();
        mScript = new TScript(nullptr);
        lua_State* L = mScript->GetOwnState();
        if (L)
        {
            OpenParticleLibraries(L);
            oxInitParticleState(L);
        }
        if (TPlatform::IsEnabled(kSharedState))
        {
            // The first system to run with the setting on publishes its new state, and later ones
            // join it through the branch above.
            gScript = mScript;
            ++gScriptUseCount;
        }
        newState = true;
    }
    lua_State* L = mScript->GetOwnState();
    if (!L)
        return;

    mClassNames.clear();
    for (const TClassName& op : kOperators)
        mClassNames[op.name] = op.classId();
    for (const TClassName& function : kFunctions)
        RegisterFunction(function.name, function.classId());
    oxBindParticleGlobals(L, this);
    // The library chunk runs once per state. A system joining the shared state finds its
    // definitions already there.
    if (newState)
        RunChunk(L, kParticleLibrarySource, std::strlen(kParticleLibrarySource), "@particles.lua");

    // Offsets start again at 0 before the renderer's string runs, so members it allocates come
    // first in the record.
    mFloatsPerParticle = 0;
    const str init = mRenderer->GetLuaInitString();
    RunChunk(L, init.get_utf8(), size_t(init.bytes()), "TLuaParticleSystem ParticleRenderer init string");
}

// Takes either a file name or Lua source: text containing ".lua" anywhere is treated as a file,
// anything else is run directly. False means there was no state, file or code to run. Errors in
// parsing or running the script are reported as text and do not change the result.
bool TLuaParticleSystem::Load(const str& name)
{
    mPendingParticles = 0.0f;
    if (!mScript || !mScript->GetState())
        return false;
    lua_State* L = mScript->GetState();
    const bool shared = mScript == gScript;
    if (shared)
        oxSetParticleSlot(L, this); // the shared globals work on the system that runs script code

    const std::string text(name.get_utf8(), size_t(name.bytes()));
    if (text.find(".lua") == std::string::npos)
    {
        mScript->DoLuaString(name, -1, 0);
    }
    else
    {
        if (!TFile::Exists(name))
            return false;
        // The folder keeps its final slash: "fx/smoke/fire.lua" gives "fx/smoke/", and a name
        // without a slash gives an empty folder. The search path below is then "fx/smoke/?;fx/?",
        // and SetTexture uses the same folder later.
        const size_t slash = text.rfind('/');
        mFolder = slash == std::string::npos ? str() : str(text.substr(0, slash + 1).c_str());
        std::shared_ptr<TScriptCode> code = TScriptCode::Get(name, mFolder + "?;fx/?", nullptr);
        if (!code)
            return false;
        mCode = code;
        const int top = lua_gettop(L);
        // The leading "@" tells Lua that the chunk name is a file name, which it then shows in
        // error messages.
        const str chunkName = str("@") + name;
        if (luaL_loadbuffer(L, code->GetData(), code->GetSize(), chunkName.get_utf8()) == 0)
            mScript->RunFunction(0, 0); // errors are reported by the script host
        else
            oxWriteDbg(str::getFormatted("Lua Error: %s\n\twhen parsing %s", str(lua_tostring(L, -1)), name));
        lua_settop(L, top);
    }
    if (shared)
    {
        // Every script defines its function as plain "Update", so the next load into the shared
        // state would overwrite it. The copy under this system's own name is the one Update calls.
        lua_getglobal(L, "Update");
        lua_setglobal(L, mUpdateName.get_utf8());
    }
    mDone = false;
    return true;
}

// Runs the script's function first, with the time in seconds (16 ms becomes 0.016), and then
// animates the live particles with the same step in milliseconds.
void TLuaParticleSystem::Update(int ms)
{
    if (mScript && mScript->GetState())
    {
        lua_State* L = mScript->GetState();
        const int top = lua_gettop(L);
        const bool shared = mScript == gScript;
        if (shared)
            oxSetParticleSlot(L, this);
        lua_getglobal(L, shared ? mUpdateName.get_utf8() : "Update");
        lua_pushnumber(L, double(ms) / 1000.0);
        mScript->RunFunction(1, 0);
        lua_settop(L, top);
    }
    ProcessParticles(ms);
}

void TLuaParticleSystem::Draw(const TVec3& position)
{
    if (mCollection->GetCount() > 0)
        mRenderer->Draw(position, mOpacity, mCollection->GetLive(), mCollection->GetCapacity());
}

// Data sources get negative identifiers (-1, -2 and so on), which keeps them apart from record
// members, whose offsets start at 0. The limit keeps an identifier within the int16_t offset
// field. The pointer is stored as it is, so the source must live as long as it is registered. A
// refusal returns 0, which GetDataSource answers with null.
int TLuaParticleSystem::RegisterDataSource(const str& name, TParticleFunction* source)
{
    if (!source || mDataSources.size() >= size_t(INT16_MAX))
    {
        oxWriteDbg(str::getFormatted("RegisterDataSource: %s refused", name));
        return 0;
    }
    mDataSources.push_back(source);
    const int identifier = -int(mDataSources.size());
    source->mName = name;
    if (mScript && mScript->GetOwnState())
    {
        lua_State* L = mScript->GetOwnState();
        const int size = std::clamp(source->GetReturnSize(0, nullptr), 0, 0xFFFF);
        oxPushParticleMember(L, ParticleMember{int16_t(identifier), uint16_t(size)});
        lua_setglobal(L, name.get_utf8());
    }
    return identifier;
}

TParticleFunction* TLuaParticleSystem::GetDataSource(int identifier) const
{
    // Undoes the numbering, so -3 gives index 2. The 64-bit type keeps the negation of the
    // smallest int from overflowing.
    const int64_t index = -int64_t(identifier) - 1;
    return index >= 0 && index < int64_t(mDataSources.size()) ? mDataSources[size_t(index)] : nullptr;
}

// Places a member at the end of the record: sizes 2 and then 3 get offsets 0 and 2 and bring the
// total to 5. The total is kept in a uint8_t, so a record of 250 floats still takes 5 more but
// refuses 6. On refusal the member is left untouched.
bool TLuaParticleSystem::Allocate(uint8_t size, ParticleMember& member)
{
    if (mMemberSizes.size() >= size_t(TParamSet::kMaxEntries) || int(mFloatsPerParticle) + size > 255)
    {
        oxWriteDbg(str::getFormatted("Allocate: a member of %d floats does not fit a record of %d floats in %d members "
                                     "(at most 255 floats and 255 members)",
                                     int(size), int(mFloatsPerParticle), int(mMemberSizes.size())));
        return false;
    }
    member.mOffset = int16_t(mFloatsPerParticle);
    member.mSize = size;
    mFloatsPerParticle = uint8_t(mFloatsPerParticle + size);
    mMemberSizes.push_back(size);
    return true;
}

// Fixes the record layout and builds the pool, dropping all particles alive. Members have to be
// allocated before this call to have room in the records.
void TLuaParticleSystem::SetNumParticles(int count)
{
    FreeParticleMemory();
    if (count > kMaxParticles)
    {
        oxWriteDbg(str::getFormatted("SetNumParticles: %d particles asked, %d kept", count, kMaxParticles));
        count = kMaxParticles;
    }
    count = std::max(count, 0);
    // Members allocated from now on lie outside these records: the machine only sees these.
    mRecordMembers = uint32_t(mMemberSizes.size());
    // Even without members a record takes one float, so the stride is never 0. With 12 floats and
    // 100 particles the array below holds 1200 floats, all zeroed.
    const int floats = std::max<int>(mFloatsPerParticle, 1);
    if (count > 0)
        mParticleMemory = new float[size_t(count) * size_t(floats)]();
    mCollection->InitNumParticles(count, floats, mParticleMemory);
}

// The state starts without values; callers point it at a record with SetValues before running a
// stream. It should not be kept across calls, since Allocate may move the size array it was built
// from.
TParticleState TLuaParticleSystem::MakeParticleState(uint32_t elapsed)
{
    return TParticleState(nullptr, mMemberSizes.data(), mRecordMembers, elapsed);
}

// Adds to a running balance and makes one particle for each step while the balance is above 0, so
// fractions carry over and may go negative. At 0.4 per call, the first call makes one and leaves
// -0.6, the second makes none and leaves -0.2, and the third reaches 0.2 and makes the next.
void TLuaParticleSystem::CreateParticles(float count)
{
    if (mCollection->GetCapacity() == 0)
        return;
    // A NaN would stay in the balance and fail every later comparison, ending creation until Load
    // resets it.
    if (!std::isfinite(count))
    {
        oxWriteDbg("CreateParticles: a count that is not a number is ignored");
        return;
    }
    mPendingParticles += count;
    if (!(mPendingParticles > 0.0f))
        return;

    TParticleStack stack;
    TParticleMachineState machine(this, &stack);
    TParticleState particle = MakeParticleState(0);
    const int recordFloats = mCollection->GetStride() / int(sizeof(float));
    // The smaller of the two sizes is copied, so the prototype cannot write past the members of
    // the record.
    const int prototypeFloats = std::min(mRenderer->GetPrototypeParticleSize(), int(particle.mParams.GetTotalFloats()));
    const float* prototype = mRenderer->GetPrototypeParticle();
    while (mPendingParticles > 0.0f)
    {
        mPendingParticles -= 1.0f;
        float* record = mCollection->NewParticle();
        if (!record)
        {
            // With the pool full the rest of the balance is dropped, so no burst follows when
            // records become free.
            mPendingParticles = 0.0f;
            break;
        }
        // A record may have belonged to a removed particle. Zeroes go in first, then the
        // renderer's prototype, and the init stream works on top of both.
        std::fill(record, record + recordFloats, 0.0f);
        if (prototype && prototypeFloats > 0)
            std::copy(prototype, prototype + prototypeFloats, record);
        particle.mParams.SetValues(record);
        particle.mAlive = true;
        oxRunParticleStream(mInitStream, particle, machine);
        mCollection->AddLive(record); // even when the stream failed or expired it
    }
}

void TLuaParticleSystem::ProcessParticles(int ms)
{
    if (mCollection->GetCount() == 0)
        return;
    TParticleStack stack;
    TParticleMachineState machine(this, &stack);
    // The elapsed time is unsigned, so a negative step counts as 0 instead of wrapping to a huge
    // one.
    TParticleState particle = MakeParticleState(uint32_t(std::max(ms, 0)));
    TParticleList::iterator it = mCollection->GetLive().GetIter();
    while (it.HasNext())
    {
        // Peek leaves the iterator in place until the stream has decided. A survivor is stepped
        // over with GetNext, while RemoveParticle takes the iterator itself, so no GetNext may
        // follow it.
        particle.mParams.SetValues(it.Peek());
        particle.mAlive = true;
        oxRunParticleStream(mAnimStream, particle, machine);
        if (particle.mAlive)
            it.GetNext();
        else
            mCollection->RemoveParticle(it);
    }
}

void TLuaParticleSystem::SetTexture(const str& name)
{
    TAssetManager* manager = TAssetManager::GetInstance();
    if (!manager)
        return;
    const str inFolder = mFolder + name;
    std::shared_ptr<TAsset> asset;
    // Assets the manager already has are tried before loading, each time by plain name and then in
    // the effect's folder. The tests stop at the first valid one, which is what asset then holds.
    if (!IsValidAsset(asset = manager->GetAsset(name)) && !IsValidAsset(asset = manager->GetAsset(inFolder)) &&
        !IsValidAsset(asset = manager->LoadAsset(name, false, true)) &&
        !IsValidAsset(asset = manager->LoadAsset(inFolder, false, true)))
        return;
    // An asset of another type leaves the renderer's texture as it was.
    if (std::shared_ptr<TTexture> texture = asset->GetCast<TTexture>())
        mRenderer->SetTexture(texture);
}

void TLuaParticleSystem::SetRendererOption(const str& name, float a, float b, float c, float d)
{
    const float values[4] = {a, b, c, d};
    mRenderer->SetRendererOption(name, values);
}

unsigned TLuaParticleSystem::GetParticleCount() const
{
    return unsigned(mCollection->GetCount());
}

} // namespace VT51
