// Lua value handles: typed reads of pinned tables, copies, deferred deletion, and handles that
// outlive the coroutine or the script they were made in.
#include <lua.hpp>

#include "core/script/lua_values.h"
#include "ox/luatable.h"
#include "ox/script.h"
#include "ox/task.h"
#include "script_fixture.h"

namespace VT51::test {
namespace {

class LuaTableTest : public ::testing::Test
{
protected:
    void SetUp() override { mScript = new TScript(nullptr); }
    void TearDown() override { delete mScript; }
    lua_State* L() const { return mScript->GetOwnState(); }

    // A handle on the table that the expression makes.
    TLuaTable* Pin(const char* expression)
    {
        EXPECT_EQ(luaL_loadstring(L(), (std::string("return ") + expression).c_str()), 0);
        lua_call(L(), 0, 1);
        return new TLuaTable(L());
    }

    // Whether the value that handle pinned is still in the registry.
    bool Pinned(const void* handle)
    {
        lua_pushlightuserdata(L(), const_cast<void*>(handle));
        lua_gettable(L(), LUA_REGISTRYINDEX);
        const bool pinned = !lua_isnil(L(), -1);
        lua_pop(L(), 1);
        return pinned;
    }

    TScript* mScript = nullptr;
};

TEST_F(LuaTableTest, GettersReadByNameAndIndexWithDefaults)
{
    TLuaTable* table = Pin("{ 10, 'twenty', size = 5, label = 'ok', word = 'abc', numeric = '2.5', "
                           "sub = {}, off = false }");
    const str def("default");
    struct
    {
        const char* name;
        double number;
        const char* text;
    } byName[] = {
        {"size", 5, "5"},        {"label", 0, "ok"}, {"numeric", 2.5, "2.5"},
        {"word", 0, "abc"},      {"sub", 0, ""}, // present: no default, no text form
        {"off", 0, ""},                          // false is present
        {"none", -1, "default"},
    };
    for (const auto& c : byName)
    {
        EXPECT_EQ(table->GetNumber(c.name, -1), c.number) << c.name;
        EXPECT_EQ(std::string(table->GetString(c.name, def).get_utf8()), c.text) << c.name;
    }
    EXPECT_EQ(table->GetNumber(1, -1), 10);
    EXPECT_EQ(std::string(table->GetString(2, def).get_utf8()), "twenty");
    EXPECT_EQ(table->GetNumber(3, -1), -1);
    EXPECT_EQ(table->GetSize(), 2);

    EXPECT_TRUE(table->PushValue("label"));
    EXPECT_STREQ(lua_tostring(L(), -1), "ok");
    lua_pop(L(), 1);
    EXPECT_FALSE(table->PushValue("none"));
    EXPECT_FALSE(table->PushValue(9));
    EXPECT_EQ(lua_gettop(L()), 0);
    delete table;
}

TEST_F(LuaTableTest, SubtablesAndColours)
{
    TLuaTable* table = Pin("{ {1, 0.5}, {0.1, 0.2, 0.3, 0.4}, 'not a table', { inner = 7 } }");
    const TColor def(0.9f, 0.8f, 0.7f, 0.6f);
    EXPECT_EQ(table->GetColor(1, def), TColor(1.0f, 0.5f, 0.7f, 0.6f));
    EXPECT_EQ(table->GetColor(2, def), TColor(0.1f, 0.2f, 0.3f, 0.4f));
    EXPECT_EQ(table->GetColor(3, def), def);
    EXPECT_EQ(table->GetColor(9, def), def);

    EXPECT_EQ(table->GetTable(3), nullptr);
    EXPECT_EQ(table->GetTable(9), nullptr);
    TLuaTable* inner = table->GetTable(4);
    ASSERT_NE(inner, nullptr);
    EXPECT_EQ(inner->GetNumber("inner", 0), 7);
    delete inner;
    EXPECT_EQ(lua_gettop(L()), 0);
    delete table;
}

TEST_F(LuaTableTest, AHandleOnAValueThatIsNotATableReadsEverythingAsAbsent)
{
    lua_pushnumber(L(), 3);
    TLuaTable number(L());
    EXPECT_EQ(number.GetNumber("x", 4), 4);
    EXPECT_EQ(number.GetSize(), 0);
    EXPECT_EQ(lua_gettop(L()), 0);
}

TEST_F(LuaTableTest, ACopyPinsTheValueAgainAndOutlivesTheOriginal)
{
    TLuaTable* original = Pin("{ kept = 1 }");
    TLuaTable* copy = new TLuaTable(*original);
    EXPECT_TRUE(Pinned(copy));
    delete original;
    EXPECT_EQ(copy->GetNumber("kept", 0), 1);
    const void* address = copy;
    delete copy;
    EXPECT_FALSE(Pinned(address));
}

TEST_F(LuaTableTest, DeferredHandleStaysUsableUntilTheScriptResumes)
{
    TTaskList tasks;
    TScript* script = mScript;
    mScript = nullptr; // the list owns it now
    tasks.AdoptTask(script);
    lua_State* L = script->GetOwnState();
    script->DoLuaString("return function() while true do coroutine.yield() end end");

    // The pinned table owns a proxy whose collection is observable.
    RunLua(L, "collected = false; local p = newproxy(true); getmetatable(p).__gc = function() collected = true end; "
              "deferred = { proxy = p, n = 3 }");
    lua_getglobal(L, "deferred");
    TLuaTable* handle = new TLuaTable(L);
    RunLua(L, "deferred = nil");
    TLuaTable::DeferDelete(handle);
    lua_gc(L, LUA_GCCOLLECT, 0);
    EXPECT_EQ(handle->GetNumber("n", 0), 3);
    EXPECT_EQ(GlobalText(L, "collected"), "false");

    tasks.DoAll(TTask::kUpdate); // the resumption cleans the deferred handles
    lua_gc(L, LUA_GCCOLLECT, 0);
    EXPECT_EQ(GlobalText(L, "collected"), "true");
    tasks.DestroyAll();
}

// Stands for a bound engine function taking a table: it defers its handle (as the binding does),
// runs a command meanwhile, and reads the table afterwards.
int UseTableAcrossACommand(lua_State* L)
{
    lua_pushvalue(L, 1);
    TLuaTable* table = new TLuaTable(L);
    TLuaTable::DeferDelete(table);
    lua_getglobal(L, "_SCRIPT");
    auto* script = static_cast<TScript*>(lua_touserdata(L, -1));
    lua_pop(L, 1);
    script->DoLuaString("nested = true");
    lua_pushnumber(L, table->GetNumber("value", -1));
    return 1;
}

TEST_F(LuaTableTest, ADeferredHandleSurvivesCommandsRunDuringTheCallThatDeferredIt)
{
    lua_register(L(), "UseTable", UseTableAcrossACommand);
    mScript->DoLuaString("result = UseTable({ value = 8 })");
    EXPECT_EQ(GlobalText(L(), "nested"), "true");
    EXPECT_EQ(GlobalText(L(), "result"), "8");
}

// Pins the argument in a handle kept by the test (as a window keeps its command).
TLuaTable* sKeptHandle = nullptr;
int KeepTable(lua_State* L)
{
    lua_pushvalue(L, 1);
    sKeptHandle = new TLuaTable(L);
    return 0;
}

TEST_F(LuaTableTest, AHandleMadeInACoroutineOutlivesTheCoroutine)
{
    lua_register(L(), "Keep", KeepTable);
    mScript->DoLuaString("return function() Keep({ made = 'inside' }) end");
    ASSERT_NE(sKeptHandle, nullptr);
    EXPECT_FALSE(mScript->CoroutineWaiting());
    lua_gc(L(), LUA_GCCOLLECT, 0); // the ended coroutine's thread is collected
    EXPECT_EQ(sKeptHandle->GetState(), L());
    EXPECT_EQ(std::string(sKeptHandle->GetString("made", "").get_utf8()), "inside");
    delete sKeptHandle;
    sKeptHandle = nullptr;
}

TEST_F(LuaTableTest, AHandleThatOutlivesItsScriptIsReleasedSafely)
{
    TLuaTable* handle = Pin("{}");
    lua_State* state = handle->GetState();
    ASSERT_TRUE(oxLuaStateIsManaged(state)); // the handle checks its state before it unpins
    delete mScript;                          // closes the state
    mScript = nullptr;
    EXPECT_FALSE(oxLuaStateIsManaged(state));
    delete handle; // must not touch the closed state (the address sanitizer would stop here)
}

} // namespace
} // namespace VT51::test
