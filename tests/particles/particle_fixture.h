// Helpers for particle system tests: configuration reset around each test, Lua run in a system's
// state, and a readable form of compiled streams.
#pragma once

#include <gtest/gtest.h>
#include <lua.hpp>

#include <string>
#include <vector>

#include "core/particles/particle_functions.h"
#include "ox/particles.h"
#include "ox/platform.h"
#include "ox/script.h"

namespace VT51::test {

// The configuration entries the particle system reads, back to off.
inline void ResetParticleConfig()
{
    TPlatform::SetConfig("lpsonescript", "0");
    TPlatform::SetConfig("brokenindexedverts", "0");
}

class ParticleTest : public ::testing::Test
{
protected:
    void SetUp() override { ResetParticleConfig(); }
    void TearDown() override { ResetParticleConfig(); }

public:
    // Runs Lua source in the system's state, failing the test on an error.
    static void Lua(TLuaParticleSystem& system, const std::string& source)
    {
        lua_State* L = system.GetScript()->GetOwnState();
        if (luaL_dostring(L, source.c_str()) != 0)
        {
            ADD_FAILURE() << "Lua error: " << lua_tostring(L, -1);
            lua_pop(L, 1);
        }
    }

    // A global number of the system's state (NaN when it is not a number).
    static double Number(TLuaParticleSystem& system, const char* global)
    {
        lua_State* L = system.GetScript()->GetOwnState();
        lua_getglobal(L, global);
        const double value = lua_isnumber(L, -1) ? lua_tonumber(L, -1) : NAN;
        lua_pop(L, 1);
        return value;
    }

    // Each instruction as "Name/argument count"; constants as "push<size>", member reads as
    // "get<offset>:<size>".
    static std::vector<std::string> Describe(const std::vector<PInstruction>& stream)
    {
        std::vector<std::string> out;
        for (const PInstruction& instruction : stream)
        {
            TParticleFunction* f = instruction.mFunction.get();
            if (auto* get = dynamic_cast<FGetParticleParam*>(f))
                out.push_back("get" + std::to_string(get->mOffset) + ":" + std::to_string(get->mSize));
            else if (std::string(f->GetTypeName()) == "TParticleFunction")
                out.push_back("push" + std::to_string(f->GetReturnSize(0, nullptr)));
            else
                out.push_back(std::string(f->GetTypeName()) + "/" + std::to_string(instruction.mArgCount));
        }
        return out;
    }

    // The float i of the front (newest) live record.
    static float Front(TLuaParticleSystem& system, int i)
    {
        return system.GetCollection().GetLive().GetIter().Peek()[i];
    }
};

} // namespace VT51::test
