// The Lua side of a particle system: the globals an effect script calls, bound to the system
// through one slot per Lua state, so that the systems sharing a state ("lpsonescript") each
// point the slot at themselves before they run script code.
#pragma once

#include <lua.hpp>

#include "ox/particles.h"

namespace VT51 {

// Defines the system's globals ("Allocate", "CompileParam", "CreateParticles", ...) in L, all
// reading the state's slot, and points the slot at the system.
void oxBindParticleGlobals(lua_State* L, TLuaParticleSystem* system);
// Points the state's slot at the system (null: the globals then do nothing).
void oxSetParticleSlot(lua_State* L, TLuaParticleSystem* system);
TLuaParticleSystem* oxGetParticleSlot(lua_State* L);
// Defines "ParticleMemberMT", "RandomRange" and "RandomFloat" in a new particle state.
void oxInitParticleState(lua_State* L);
// Pushes a ParticleMember userdata with the "ParticleMemberMT" metatable.
void oxPushParticleMember(lua_State* L, const ParticleMember& member);
// Reads a ParticleMember (any full userdata of at least 4 bytes); false for anything else.
bool oxToParticleMember(lua_State* L, int index, ParticleMember& member);

// The particle library's Lua source, compiled into the program.
extern const char* const kParticleLibrarySource;

} // namespace VT51
