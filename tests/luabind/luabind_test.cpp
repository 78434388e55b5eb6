// The direct-call binding: argument conversions, results, member and free targets, extra
// upvalues and the lifetime of table arguments.
#include <gtest/gtest.h>
#include <lua.hpp>

#include <string>
#include <vector>

#include "ox/luabind.h"
#include "ox/luatable.h"
#include "ox/message.h"
#include "ox/script.h"

namespace VT51 {
namespace {

// Calls the global chunk source and answers its single result as text ("nil", "true", ...).
std::string Eval(lua_State* L, const std::string& expression)
{
    // The added return makes the expression's value the result of the chunk. A Lua error is
    // reported with its message but does not stop the function, which then describes whatever is
    // on top of the stack.
    const std::string source = "return " + expression;
    EXPECT_EQ(0, luaL_loadstring(L, source.c_str())) << lua_tostring(L, -1);
    // Asking for exactly one result makes Lua pad a missing one with nil and drop any extra ones.
    // A call without results therefore reads as nil here, and later results have to be fetched
    // with select.
    EXPECT_EQ(0, lua_pcall(L, 0, 1, 0)) << lua_tostring(L, -1);
    std::string text;
    switch (lua_type(L, -1))
    {
    case LUA_TNIL: text = "nil"; break;
    case LUA_TBOOLEAN: text = lua_toboolean(L, -1) ? "true" : "false"; break;
    case LUA_TNUMBER:
    case LUA_TSTRING:
        text = lua_typename(L, lua_type(L, -1)); // before lua_tostring turns a number into text
        text += std::string(":") + lua_tostring(L, -1);
        break;
    default: text = lua_typename(L, lua_type(L, -1)); break;
    }
    // Takes the result off again, so that repeated calls leave the stack as they found it.
    lua_pop(L, 1);
    return text;
}

// Target for the bound calls: the Take methods store what they were given and the Answer methods
// return fixed values. The fields start at values such as -1 or "unset", so a call that never
// arrived differs from one that delivered zero or empty text.
class TRecorder
{
public:
    virtual ~TRecorder() = default;

    void TakeStrIntInt(str text, int a, int b)
    {
        mText = text;
        mA = a;
        mB = b;
    }
    void TakeInt(int value) { mInt = value; }
    void TakeUnsigned(unsigned value) { mUnsigned = value; }
    void TakeFloat(float value) { mFloat = value; }
    void TakeBool(bool value) { mBool = value; }
    void TakeStrRef(const str& text) { mText = text; }
    // The text is copied into a std::string, because Lua may collect its own string after the
    // call.
    void TakeChars(const char* text) { mChars = text; }
    // Only the pointer is kept, so it can be used no longer than the binding keeps the table
    // alive.
    void TakeTable(TLuaTable* table) { mTable = table; }
    void TakeMessage(TMessage* message) { mMessage = message; }

    bool AnswerFalse() { return false; }
    int AnswerInt() const { return -7; }
    // Above the largest 32-bit signed value, so a result that went through int would come out
    // negative.
    unsigned AnswerUnsigned() { return 4000000000u; }
    float AnswerFloat() { return 0.5f; }
    str AnswerText() { return str("h\xC3\xA9llo"); }
    // The new message is handed over to Lua, whose __gc function deletes it.
    TMessage* AnswerMessage() { return new TMessage(TMessage::kButtonPress, "ok"); }
    virtual str Who() { return "base"; }

    // Works on the Lua stack directly: it reads its own arguments and returns the number of
    // results it pushed.
    int Raw(lua_State* L)
    {
        lua_pushvalue(L, lua_upvalueindex(2)); // the extra upvalue
        // The upvalue has already been pushed and is counted by lua_gettop, hence the minus one:
        // raw(1, 2, 3) has a top of 4 here and answers 3.
        lua_pushinteger(L, lua_gettop(L) - 1); // argument count
        return 2;
    }

    str mText;
    int mA = -1, mB = -1;
    int mInt = -1;
    unsigned mUnsigned = 1;
    float mFloat = -1;
    bool mBool = true;
    std::string mChars = "unset";
    TLuaTable* mTable = nullptr;
    TMessage* mMessage = nullptr;
};

class TDerivedRecorder : public TRecorder
{
public:
    str Who() override { return "derived"; }
};

int gFreeCalls = 0;
int FreeSum(int a, int b)
{
    ++gFreeCalls;
    return a + b;
}

// Raw form of a target: it fetches its argument and pushes its result itself, with no conversion
// by the binding.
int RawFree(lua_State* L)
{
    lua_pushnumber(L, lua_tonumber(L, 1) * 2);
    return 1;
}

class LuaBindTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        L = script.GetOwnState();
        // The window script installs the real metatable; this one counts collected messages.
        lua_newtable(L);
        // The userdata holds a pointer to the message, not the message itself, so it is read
        // through one more level before the delete.
        lua_pushcfunction(L, [](lua_State* S) -> int {
            delete *static_cast<TMessage**>(lua_touserdata(S, 1));
            return 0;
        });
        lua_setfield(L, -2, "__gc");
        // Stores the table under its registry name and pops it, which leaves the stack empty
        // again.
        lua_setfield(L, LUA_REGISTRYINDEX, "oxMessageMetatable");
    }

    // The push argument is a callable that leaves one closure on the stack of L. A template lets
    // each test pass its own lambda.
    template <class TPush>
    void Bind(const char* name, TPush push)
    {
        oxLuaBindGlobal(L, name, push);
    }

    TScript script{nullptr};
    // Borrowed from script, so it must not be used once script is gone.
    lua_State* L = nullptr;
    TDerivedRecorder recorder;
};

TEST_F(LuaBindTest, MissingArgumentsReadAsZeroAndEmptyText)
{
    // The last argument is the number of extra upvalues; most targets here need none.
    Bind("f", [&] { lua_pushdirectclosure(L, &recorder, &TRecorder::TakeStrIntInt, 0); });
    EXPECT_EQ("nil", Eval(L, "f('abc')"));
    EXPECT_EQ(str("abc"), recorder.mText);
    EXPECT_EQ(0, recorder.mA);
    EXPECT_EQ(0, recorder.mB);

    // The text still holds 'abc' from the first call, so an empty value proves that the missing
    // argument was written and not skipped.
    Eval(L, "f()");
    EXPECT_EQ(str(), recorder.mText);
}

// Expected values are kept as text so that one table can cover parameters of different types.
struct TConversionCase
{
    const char* call;     // Lua call of a bound function
    const char* expected; // what the parameter received, as text
};

TEST_F(LuaBindTest, ArgumentConversionTable)
{
    Bind("int", [&] { lua_pushdirectclosure(L, &recorder, &TRecorder::TakeInt, 0); });
    Bind("uint", [&] { lua_pushdirectclosure(L, &recorder, &TRecorder::TakeUnsigned, 0); });
    Bind("float", [&] { lua_pushdirectclosure(L, &recorder, &TRecorder::TakeFloat, 0); });
    Bind("bool", [&] { lua_pushdirectclosure(L, &recorder, &TRecorder::TakeBool, 0); });
    Bind("text", [&] { lua_pushdirectclosure(L, &recorder, &TRecorder::TakeStrRef, 0); });
    Bind("chars", [&] { lua_pushdirectclosure(L, &recorder, &TRecorder::TakeChars, 0); });

    // Fractions are cut towards zero, so -2.5 gives -2, and values out of range stop at the
    // nearest limit of the type. Text that is not a number gives 0. For bool, Lua's own rule
    // holds: only nil and false are false, so 0 and '' give 1.
    const TConversionCase cases[] = {
        {"int(3.9)", "3"},
        {"int(-2.5)", "-2"},
        {"int('12')", "12"},
        {"int('x')", "0"},
        {"int(nil)", "0"},
        {"int({})", "0"},
        {"int(1e30)", "2147483647"},
        {"int(-1e30)", "-2147483648"}, // clamped, not undefined
        {"uint(7)", "7"},
        {"uint()", "0"},
        {"uint(-1)", "0"},
        {"uint(-0.5)", "0"},
        {"uint(-1e30)", "0"},
        {"uint(1e30)", "4294967295"},
        {"float(0.25)", "0.25"},
        {"float('1.5')", "1.5"},
        {"float(true)", "0"},
        {"bool(true)", "1"},
        {"bool(false)", "0"},
        {"bool(nil)", "0"},
        {"bool(0)", "1"},
        {"bool('')", "1"},
        {"text('caf\\195\\169')", "caf\xC3\xA9"},
        {"text(12)", "12"},
        {"text(nil)", ""},
        {"text({})", ""},
        {"text(true)", ""},
        {"chars('abc')", "abc"},
        {"chars(5)", "5"},
        {"chars(nil)", ""},
    };
    for (const TConversionCase& c : cases)
    {
        // Starts each case from the initial values, so none can pass on what the one before left.
        // Assigning keeps the object's address, to which the closures are bound.
        recorder = TDerivedRecorder();
        Eval(L, c.call);
        std::string got;
        const std::string call = c.call;
        // rfind with position 0 tests only the start of the text, so "uint(" is not mistaken for
        // "int(". The name picks the field to read, so a new bound function needs its own branch
        // here. For floats, %g prints 0.25 without the trailing zeros that std::to_string would
        // add.
        if (call.rfind("int(", 0) == 0)
            got = std::to_string(recorder.mInt);
        else if (call.rfind("uint(", 0) == 0)
            got = std::to_string(recorder.mUnsigned);
        else if (call.rfind("float(", 0) == 0)
            got = str::getFormatted("%g", double(recorder.mFloat)).get_utf8();
        else if (call.rfind("bool(", 0) == 0)
            got = std::to_string(int(recorder.mBool));
        else if (call.rfind("text(", 0) == 0)
            got = recorder.mText.get_utf8();
        else
            got = recorder.mChars;
        EXPECT_EQ(c.expected, got) << c.call;
    }
}

TEST_F(LuaBindTest, ResultsArePushedByType)
{
    Bind("no", [&] { lua_pushdirectclosure(L, &recorder, &TRecorder::AnswerFalse, 0); });
    Bind("neg", [&] { lua_pushdirectclosure(L, &recorder, &TRecorder::AnswerInt, 0); });
    Bind("big", [&] { lua_pushdirectclosure(L, &recorder, &TRecorder::AnswerUnsigned, 0); });
    Bind("half", [&] { lua_pushdirectclosure(L, &recorder, &TRecorder::AnswerFloat, 0); });
    Bind("text", [&] { lua_pushdirectclosure(L, &recorder, &TRecorder::AnswerText, 0); });
    Bind("void", [&] { lua_pushdirectclosure(L, &recorder, &TRecorder::TakeInt, 0); });

    EXPECT_EQ("false", Eval(L, "no()")); // false, not nil
    EXPECT_EQ("number:-7", Eval(L, "neg()"));
    EXPECT_EQ("number:4000000000", Eval(L, "big()"));
    EXPECT_EQ("number:0.5", Eval(L, "half()"));
    EXPECT_EQ("string:h\xC3\xA9llo", Eval(L, "text()"));
    // select('#') counts the results, which tells no result at all from a single nil; Eval alone
    // would show nil for both.
    EXPECT_EQ("number:0", Eval(L, "select('#', void())"));
}

TEST_F(LuaBindTest, VirtualMemberCallsTheMostDerivedOverride)
{
    TRecorder* asBase = &recorder;
    // Both the object pointer and the member pointer name the base class. A call through a pointer
    // to a virtual member still picks the override.
    Bind("who", [&] { lua_pushdirectclosure(L, asBase, &TRecorder::Who, 0); });
    EXPECT_EQ("string:derived", Eval(L, "who()"));
}

TEST_F(LuaBindTest, FreeAndRawTargets)
{
    Bind("sum", [&] { lua_pushdirectclosure(L, &FreeSum, 0); });
    Bind("twice", [&] { lua_pushfunctorclosure(L, &RawFree, 0); });
    // The counter is global, so it is cleared before the two calls that are counted below.
    gFreeCalls = 0;
    EXPECT_EQ("number:5", Eval(L, "sum(2, 3)"));
    // The missing second argument reads as 0, so the sum is 2 + 0.
    EXPECT_EQ("number:2", Eval(L, "sum(2)"));
    EXPECT_EQ(2, gFreeCalls);
    EXPECT_EQ("number:8", Eval(L, "twice(4)"));

    // Extra upvalues follow the target: the raw member finds its own at upvalue 2.
    lua_pushstring(L, "extra");
    // The final 1 tells the binding to take the string just pushed as an extra upvalue. The
    // closure is left on the stack for lua_setglobal to pop.
    lua_pushfunctorclosureex(L, &recorder, &TRecorder::Raw, 1);
    lua_setglobal(L, "raw");
    EXPECT_EQ("string:extra", Eval(L, "raw(1, 2, 3)"));
    // Eval keeps only the first result, so select moves the second one, the argument count, to the
    // front.
    EXPECT_EQ("number:3", Eval(L, "select(2, raw(1, 2, 3))"));
}

TEST_F(LuaBindTest, TableArgumentLivesUntilTheScriptRunsAgain)
{
    Bind("keep", [&] { lua_pushdirectclosure(L, &recorder, &TRecorder::TakeTable, 0); });
    // The table mixes a named field with a list entry; 'first' has no key and so lands at index 1.
    script.DoLuaString("keep({ speed = 4, 'first' })");
    ASSERT_NE(nullptr, recorder.mTable);
    // Still readable after the call returned.
    EXPECT_EQ(4.0, recorder.mTable->GetNumber("speed", 0));
    EXPECT_EQ(str("first"), recorder.mTable->GetString(1, str()));

    // Pinned in the registry under the handle's address until the next run cleans it.
    const void* key = recorder.mTable;
    // Looks the address up in the registry as a light userdata key and pops the result, so it can
    // be called repeatedly without growing the stack.
    auto pinned = [&] {
        lua_pushlightuserdata(L, const_cast<void*>(key));
        lua_gettable(L, LUA_REGISTRYINDEX);
        const bool present = lua_istable(L, -1);
        lua_pop(L, 1);
        return present;
    };
    EXPECT_TRUE(pinned());
    // The chunk has nothing to do with the table: running any script is what releases it.
    script.DoLuaString("x = 1");
    EXPECT_FALSE(pinned());
}

TEST_F(LuaBindTest, MessagesPassBothWays)
{
    Bind("make", [&] { lua_pushdirectclosure(L, &recorder, &TRecorder::AnswerMessage, 0); });
    Bind("take", [&] { lua_pushdirectclosure(L, &recorder, &TRecorder::TakeMessage, 0); });

    // The global m keeps the message alive while the checks below read it through the recorder's
    // plain pointer.
    script.DoLuaString("m = make(); take(m)");
    ASSERT_NE(nullptr, recorder.mMessage);
    EXPECT_EQ(TMessage::kButtonPress, recorder.mMessage->GetType());
    EXPECT_EQ(str("ok"), recorder.mMessage->GetName());

    for (const char* value : {"nil", "'text'", "{}", "5"})
    {
        // A marker that is not null and is never read through. Finding null afterwards proves that
        // the call was made and that the value was turned into a null message.
        recorder.mMessage = reinterpret_cast<TMessage*>(1);
        script.DoLuaString(str("take(") + value + ")");
        EXPECT_EQ(nullptr, recorder.mMessage) << value;
    }
    // Lua owns the message: collecting the value deletes it (ASan would report a leak).
    script.DoLuaString("m = nil; collectgarbage('collect')");
}

} // namespace
} // namespace VT51
