// An effect script of arbitrary text, loaded into a particle system that then spawns, updates and
// animates: the compile step and the machine must stay within their memory whatever the script
// builds. Lua work is bounded by an instruction budget and a memory cap per input.
#include <lua.hpp>

#include <cstdint>
#include <cstdlib>
#include <string>

#include "ox/particles.h"
#include "ox/script.h"

namespace {

using namespace VT51;

constexpr size_t kMemoryCap = 64u << 20;
constexpr int kInstructionBudget = 2000000;

struct TCappedAllocator
{
    lua_Alloc inner;
    void* innerData;
    size_t used; // counted from what the state held when the cap was put on
};

void* CappedAlloc(void* ud, void* ptr, size_t oldSize, size_t newSize)
{
    auto* cap = static_cast<TCappedAllocator*>(ud);
    if (newSize > oldSize && cap->used + (newSize - oldSize) > kMemoryCap)
        return nullptr; // Lua raises a memory error
    void* result = cap->inner(cap->innerData, ptr, oldSize, newSize);
    if (result || newSize == 0)
        cap->used = cap->used + newSize >= oldSize ? cap->used + newSize - oldSize : 0;
    return result;
}

void Budget(lua_State* L, lua_Debug*)
{
    luaL_error(L, "instruction budget used up");
}

// A data source of two floats, as the game's emitter position.
class TLocus : public TParticleFunction
{
public:
    int GetReturnSize(int, const uint8_t*) override { return 2; }
    bool Process(TParticleState&, TParticleMachineState& machine) override { return machine.Push(mValue, 2); }
    float mValue[2] = {400, 300};
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size > 16384)
        return 0;
    std::string source(reinterpret_cast<const char*>(data), size);
    // A name holding ".lua" is a file name: keep the input as source.
    for (size_t at = source.find(".lua"); at != std::string::npos; at = source.find(".lua", at))
        source[at] = ' ';

    TLuaParticleSystem system(nullptr);
    TLocus locus;
    system.RegisterDataSource("dLocus", &locus);
    lua_State* L = system.GetScript()->GetOwnState();
    TCappedAllocator cap{nullptr, nullptr,
                         size_t(lua_gc(L, LUA_GCCOUNT, 0)) * 1024 + size_t(lua_gc(L, LUA_GCCOUNTB, 0))};
    cap.inner = lua_getallocf(L, &cap.innerData);
    lua_setallocf(L, CappedAlloc, &cap);
    lua_sethook(L, Budget, LUA_MASKCOUNT, kInstructionBudget);

    system.Load(str(source.c_str()));
    system.SetNumParticles(
        static_cast<int>(system.GetCollection().GetCapacity() > 0 ? system.GetCollection().GetCapacity() : 64));
    system.CreateParticles(40.0f);
    for (int frame = 0; frame < 4; ++frame)
        system.Update(16 + frame * 100);
    if (system.GetParticleCount() > unsigned(system.GetCollection().GetCapacity()))
        std::abort();

    lua_sethook(L, nullptr, 0, 0);
    lua_setallocf(L, cap.inner, cap.innerData);
    return 0;
}
