/*
 * Connects the Lua globals of an effect script to a TLuaParticleSystem. The system pointer sits in
 * a full userdata kept in the Lua registry, and each closure made by oxBindParticleGlobals carries
 * that userdata as upvalue 1. Changing the pointer inside it therefore redirects all those
 * closures at once, and a state that is already bound needs only oxSetParticleSlot to switch
 * systems. Particle members cross into Lua as raw bytes in a userdata and are copied out again on
 * the way back.
 */
#include "core/particles/particle_lua.h"

#include <cstring>

#include "core/particles/particle_util.h"
#include "ox/oxos.h"
#include "ox/random.h"

namespace VT51 {

namespace {

// Registry key of the slot: a full userdata holding the system pointer.
const char kSlotKey[] = "TLuaParticleSystem.slot";

// Null until the first oxSetParticleSlot, because lua_touserdata gives null for nil. The address
// outlives the pop since the registry still holds the userdata.
TLuaParticleSystem** Slot(lua_State* L)
{
    lua_getfield(L, LUA_REGISTRYINDEX, kSlotKey);
    auto* slot = static_cast<TLuaParticleSystem**>(lua_touserdata(L, -1));
    lua_pop(L, 1);
    return slot;
}

TLuaParticleSystem* Self(lua_State* L)
{
    auto* slot = static_cast<TLuaParticleSystem**>(lua_touserdata(L, lua_upvalueindex(1)));
    return slot ? *slot : nullptr;
}

// The argument as a float / a truncated integer; 0 when it is not a number.
float ArgFloat(lua_State* L, int index)
{
    return float(lua_tonumber(L, index));
}

// The value passes through a float, so large whole numbers lose precision: 16777217 arrives as
// 16777216.
int ArgInt(lua_State* L, int index)
{
    return oxParticleToInt(ArgFloat(L, index));
}

// The type is tested first because lua_tolstring would turn a number into a string in place on the
// stack. A number therefore gives an empty str.
str ArgText(lua_State* L, int index)
{
    size_t length = 0;
    const char* text = lua_type(L, index) == LUA_TSTRING ? lua_tolstring(L, index, &length) : nullptr;
    return text ? str(text, int(length)) : str();
}

// Serves all four SetRendererOption names. Values the script leaves out arrive as 0, so
// ("blendmode", 2) passes 2, 0, 0, 0.
int LuaSetRendererOption(lua_State* L)
{
    if (TLuaParticleSystem* system = Self(L))
        system->SetRendererOption(ArgText(L, 1), ArgFloat(L, 2), ArgFloat(L, 3), ArgFloat(L, 4), ArgFloat(L, 5));
    return 0;
}

int LuaSetNumParticles(lua_State* L)
{
    if (TLuaParticleSystem* system = Self(L))
        system->SetNumParticles(ArgInt(L, 1));
    return 0;
}

int LuaSetTexture(lua_State* L)
{
    if (TLuaParticleSystem* system = Self(L))
        system->SetTexture(ArgText(L, 1));
    return 0;
}

int LuaCreateParticles(lua_State* L)
{
    if (TLuaParticleSystem* system = Self(L))
        system->CreateParticles(ArgFloat(L, 1));
    return 0;
}

int LuaAllocate(lua_State* L)
{
    TLuaParticleSystem* system = Self(L);
    const int size = ArgInt(L, 1);
    ParticleMember member;
    // The range test must come before the cast: 256 would wrap to 0 as a uint8_t and be taken for
    // an empty member.
    if (!system || size < 0 || size > 255 || !system->Allocate(uint8_t(size), member))
    {
        if (system && (size < 0 || size > 255))
            oxWriteDbg(str::getFormatted("Allocate: a member of %d floats is refused (0 to 255)", size));
        // With no results the script sees nil in place of a member.
        return 0;
    }
    oxPushParticleMember(L, member);
    return 1;
}

int LuaCompileParam(lua_State* L)
{
    TLuaParticleSystem* system = Self(L);
    if (!system)
        return 0;
    // Leaves exactly one value for the compile step: extra arguments are dropped and a missing one
    // becomes nil.
    lua_settop(L, 1);
    // A negative result means that the error value is on top of the stack, where lua_error takes
    // it. Otherwise this is the number of results for Lua.
    const int results = system->CompileParam(L);
    // Raised here, where no C++ object is alive on this frame.
    return results < 0 ? lua_error(L) : results;
}

int LuaGetParticleMemberParts(lua_State* L)
{
    ParticleMember member;
    if (!oxToParticleMember(L, 1, member))
        return 0;
    lua_pushnumber(L, member.mOffset);
    lua_pushnumber(L, member.mSize);
    return 2;
}

int LuaGetParticleCount(lua_State* L)
{
    TLuaParticleSystem* system = Self(L);
    lua_pushnumber(L, system ? system->GetParticleCount() : 0);
    return 1;
}

int LuaAccumulateInitStream(lua_State* L)
{
    if (TLuaParticleSystem* system = Self(L))
        system->AccumulateInitStream();
    return 0;
}

int LuaAccumulateAnimStream(lua_State* L)
{
    if (TLuaParticleSystem* system = Self(L))
        system->AccumulateAnimStream();
    return 0;
}

int LuaDone(lua_State* L)
{
    if (TLuaParticleSystem* system = Self(L))
        system->SetDone();
    return 0;
}

// Uses the shared generator and not the slot, so it is registered without an upvalue. Gives 0
// while there is no generator.
int LuaRandomRange(lua_State* L)
{
    TRandom* random = TLuaParticleSystem::gRandom;
    lua_pushnumber(L, random ? random->RandRange(ArgInt(L, 1), ArgInt(L, 2)) : 0);
    return 1;
}

int LuaRandomFloat(lua_State* L)
{
    TRandom* random = TLuaParticleSystem::gRandom;
    lua_pushnumber(L, random ? random->RandFloat() : 0.0f);
    return 1;
}

// A function that calls Self belongs in this table, since the loop over it is what supplies the
// upvalue.
const struct
{
    const char* name;
    lua_CFunction function;
} kGlobals[] = {
    {"SetRendererOption1", LuaSetRendererOption},
    {"SetRendererOption2", LuaSetRendererOption},
    {"SetRendererOption3", LuaSetRendererOption},
    {"SetRendererOption4", LuaSetRendererOption},
    {"SetNumParticles", LuaSetNumParticles},
    {"_SetTexture", LuaSetTexture},
    {"CreateParticles", LuaCreateParticles},
    {"Allocate", LuaAllocate},
    {"CompileParam", LuaCompileParam},
    {"GetParticleMemberParts", LuaGetParticleMemberParts},
    {"GetParticleCount", LuaGetParticleCount},
    {"AccumulateInitStream", LuaAccumulateInitStream},
    {"AccumulateAnimStream", LuaAccumulateAnimStream},
    {"Done", LuaDone},
};

} // namespace

// An existing userdata is reused, because a new one would leave the closures already bound reading
// the old pointer. The slot does not own the system.
void oxSetParticleSlot(lua_State* L, TLuaParticleSystem* system)
{
    TLuaParticleSystem** slot = Slot(L);
    if (!slot)
    {
        slot = static_cast<TLuaParticleSystem**>(lua_newuserdata(L, sizeof(TLuaParticleSystem*)));
        lua_setfield(L, LUA_REGISTRYINDEX, kSlotKey);
    }
    *slot = system;
}

TLuaParticleSystem* oxGetParticleSlot(lua_State* L)
{
    TLuaParticleSystem** slot = Slot(L);
    return slot ? *slot : nullptr;
}

void oxBindParticleGlobals(lua_State* L, TLuaParticleSystem* system)
{
    // Must come before the loop, which would otherwise capture nil as the upvalue and leave the
    // globals without a system.
    oxSetParticleSlot(L, system);
    for (const auto& global : kGlobals)
    {
        lua_getfield(L, LUA_REGISTRYINDEX, kSlotKey);
        lua_pushcclosure(L, global.function, 1);
        lua_setglobal(L, global.name);
    }
}

void oxInitParticleState(lua_State* L)
{
    lua_newtable(L);
    lua_setglobal(L, "ParticleMemberMT");
    lua_pushcfunction(L, LuaRandomRange);
    lua_setglobal(L, "RandomRange");
    lua_pushcfunction(L, LuaRandomFloat);
    lua_setglobal(L, "RandomFloat");
}

// The metatable is looked up at each push, so a script that replaces the global affects only
// members pushed later. Both branches leave just the userdata on the stack.
void oxPushParticleMember(lua_State* L, const ParticleMember& member)
{
    void* data = lua_newuserdata(L, sizeof(ParticleMember));
    std::memcpy(data, &member, sizeof member);
    lua_getglobal(L, "ParticleMemberMT");
    if (lua_istable(L, -1))
        lua_setmetatable(L, -2);
    else
        lua_pop(L, 1);
}

bool oxToParticleMember(lua_State* L, int index, ParticleMember& member)
{
    // The size test keeps the copy inside the userdata's block. A light userdata has another type
    // and is refused.
    if (lua_type(L, index) != LUA_TUSERDATA || lua_objlen(L, index) < sizeof(ParticleMember))
        return false;
    std::memcpy(&member, lua_touserdata(L, index), sizeof member);
    return true;
}

} // namespace VT51
