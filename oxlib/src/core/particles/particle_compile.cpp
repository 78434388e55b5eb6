// The compile step: a Lua value of an effect script becomes instructions in postfix order (the
// arguments' instructions before the command's). Values are read with raw accesses, so no script
// metamethod can raise an error across this code; the library's CompileParameters is called
// protected and its error is handed back for the Lua binding to raise.
#include <algorithm>

#include "core/particles/particle_functions.h"
#include "core/particles/particle_lua.h"
#include "ox/oxos.h"
#include "ox/script.h"

namespace VT51 {

namespace {

constexpr uint16_t kNotInPool = 0xFFFF;

// A Lua number as an argument size byte (held to 0..255).
uint8_t SizeByte(lua_Number value)
{
    if (!(value > 0))
        return 0;
    return value >= 255 ? 255 : uint8_t(value);
}

template <int N>
std::shared_ptr<TParticleFunction> MakePush(const float* values)
{
    return std::make_shared<FPush<N>>(values);
}

// Calls the global "_ALERT" with a message; nothing when it is missing or fails.
void AlertIfHandled(lua_State* L, const str& message)
{
    const int top = lua_gettop(L);
    lua_pushliteral(L, "_ALERT");
    lua_rawget(L, LUA_GLOBALSINDEX);
    if (lua_isfunction(L, -1))
    {
        lua_pushstring(L, message.get_utf8());
        lua_pcall(L, 1, 0, 0);
    }
    lua_settop(L, top);
}

} // namespace

void TLuaParticleSystem::RegisterFunction(const str& name, TClassId classId)
{
    mClassNames[name] = classId;
    if (mScript)
        mScript->DoLuaString(str::getFormatted("function %s(...) return CreateValue('%s',{...}); end", name, name));
}

std::shared_ptr<TParticleFunction> TLuaParticleSystem::GetParticleFunction(const str& name)
{
    auto found = mClassNames.find(name);
    if (found != mClassNames.end())
        return std::shared_ptr<TParticleFunction>(TParticleFunction::CreateFromId(found->second));
    if (mScript && mScript->GetState())
        AlertIfHandled(mScript->GetState(), str::getFormatted("Type not found: %s", name));
    else
        oxWriteDbg(str::getFormatted("Type not found: %s", name));
    return nullptr;
}

void TLuaParticleSystem::Append(const std::shared_ptr<TParticleFunction>& function, int argCount,
                                const uint8_t* argSizes)
{
    PInstruction instruction;
    instruction.mFunction = function;
    instruction.mArgCount = uint8_t(argCount);
    for (int i = 0; i < std::min(argCount, 3); ++i)
        instruction.mArgSizes[i] = argSizes[i];
    instruction.mPoolOffset = kNotInPool;
    if (argCount > 3)
    {
        if (mArgumentPoolFill + argCount <= kArgumentPoolSize)
        {
            std::copy(argSizes, argSizes + argCount, mArgumentPool + mArgumentPoolFill);
            instruction.mPoolOffset = mArgumentPoolFill;
            mArgumentPoolFill = uint16_t(mArgumentPoolFill + argCount);
        }
        else
        {
            // Only the compile step reads the sizes; the instruction runs the same without them.
            oxWriteDbg("TLuaParticleSystem: argument pool full; sizes past the third are not kept");
        }
    }
    mScratchStream.push_back(std::move(instruction));
}

uint8_t TLuaParticleSystem::GetArgSize(const PInstruction& instruction, int arg) const
{
    if (arg < 0 || arg >= instruction.mArgCount)
        return 0;
    if (instruction.mArgCount <= 3 || arg < 3)
        return instruction.mArgSizes[arg];
    return instruction.mPoolOffset == kNotInPool ? 0 : mArgumentPool[instruction.mPoolOffset + arg];
}

void TLuaParticleSystem::RollBackScratch(size_t length)
{
    if (mScratchStream.size() > length)
        mScratchStream.erase(mScratchStream.begin() + std::ptrdiff_t(length), mScratchStream.end());
}

int TLuaParticleSystem::CompileParam(lua_State* L)
{
    switch (lua_type(L, 1))
    {
    case LUA_TTABLE: return CompileTable(L);
    case LUA_TNUMBER:
    case LUA_TSTRING:
        if (lua_isnumber(L, 1))
        {
            const float value = float(lua_tonumber(L, 1));
            Append(MakePush<1>(&value), 0, nullptr);
            lua_pushnumber(L, 1);
            return 1;
        }
        break;
    case LUA_TUSERDATA: {
        ParticleMember member;
        if (oxToParticleMember(L, 1, member))
        {
            const uint8_t size = uint8_t(member.mSize & 0xFF);
            Append(std::make_shared<FGetParticleParam>(member.mOffset, size), 0, nullptr);
            lua_pushnumber(L, size);
            return 1;
        }
        break;
    }
    default: break;
    }
    lua_pushnumber(L, 0);
    return 1;
}

int TLuaParticleSystem::CompileTable(lua_State* L)
{
    const int n = int(lua_objlen(L, 1));
    bool numeric = true;
    for (int i = 1; i <= n && numeric; ++i)
    {
        lua_rawgeti(L, 1, i);
        numeric = lua_isnumber(L, -1) != 0;
        lua_pop(L, 1);
    }
    lua_pushliteral(L, "cmd");
    lua_rawget(L, 1); // 2: cmd

    if (!lua_isnil(L, 2) || !numeric)
    {
        // A command: its parameters first, then its own instruction.
        const char* cmd = lua_tostring(L, 2);
        str name;
        if (!cmd || !*cmd)
        {
            name = "fVec"; // a table of values joined into one vector
            lua_pushvalue(L, 1);
        }
        else
        {
            name = cmd;
            lua_pushliteral(L, "params");
            lua_rawget(L, 1);
        }
        const int params = lua_gettop(L); // 3
        const int count = lua_istable(L, params) ? int(lua_objlen(L, params)) : 0;
        if (count > TParamSet::kMaxEntries)
        {
            oxWriteDbg(str::getFormatted("Particle command %s with %d parameters refused (at most 255)", name, count));
            lua_pushnumber(L, 0);
            return 1;
        }
        const size_t mark = mScratchStream.size();
        if (lua_istable(L, params))
        {
            lua_pushliteral(L, "CompileParameters");
            lua_rawget(L, LUA_GLOBALSINDEX);
            lua_pushvalue(L, params);
            if (lua_pcall(L, 1, 1, 0) != 0)
            {
                RollBackScratch(mark);
                return -1;
            }
        }
        else
        {
            lua_pushnil(L);
        }
        const int sizesIndex = lua_gettop(L);
        uint8_t sizes[TParamSet::kMaxEntries] = {};
        if (lua_istable(L, sizesIndex))
        {
            for (int i = 0; i < count; ++i)
            {
                lua_rawgeti(L, sizesIndex, i + 1);
                sizes[i] = SizeByte(lua_tonumber(L, -1));
                lua_pop(L, 1);
            }
        }
        std::shared_ptr<TParticleFunction> function = GetParticleFunction(name);
        if (!function)
        {
            // Unknown command: the value is skipped, its parameters with it.
            RollBackScratch(mark);
            lua_pushnumber(L, 0);
            return 1;
        }
        const int returnSize = function->GetReturnSize(count, sizes);
        Append(function, count, sizes);
        lua_pushnumber(L, returnSize);
        return 1;
    }

    // A constant vector of 2 to 4 numbers; any other count compiles to nothing.
    if (n < 2 || n > 4)
        return 0;
    float values[4];
    for (int i = 0; i < n; ++i)
    {
        lua_rawgeti(L, 1, i + 1);
        values[i] = float(lua_tonumber(L, -1));
        lua_pop(L, 1);
    }
    Append(n == 2 ? MakePush<2>(values) : n == 3 ? MakePush<3>(values) : MakePush<4>(values), 0, nullptr);
    lua_pushnumber(L, n);
    return 1;
}

void TLuaParticleSystem::AccumulateInitStream()
{
    mInitStream.insert(mInitStream.end(), mScratchStream.begin(), mScratchStream.end());
    mScratchStream.clear();
}

void TLuaParticleSystem::AccumulateAnimStream()
{
    mAnimStream.insert(mAnimStream.end(), mScratchStream.begin(), mScratchStream.end());
    mScratchStream.clear();
}

} // namespace VT51
