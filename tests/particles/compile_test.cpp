// The compile step: Lua values of effect scripts become instructions in postfix order.
#include "particle_fixture.h"
#include "support/debug_capture.h"

using namespace VT51;
using namespace VT51::test;

namespace {

// Adds nothing to the fixture; it gives these tests a suite name of their own.
class ParticleCompile : public ParticleTest
{
};

TEST_F(ParticleCompile, ValuesCompileToTheirInstructionsAndSizes)
{
    // An instruction is written as its name and argument count, and a member read as get, first
    // float and float count: pColor is get5:4, floats 5 to 8 of the record. Tables of the wrong
    // length give no size at all, while a word, a boolean or an unknown command gives 0; none of
    // them leaves an instruction behind. fGreater has no instruction of its own: it becomes FLt
    // with its operands swapped, so pScale > 2 runs as 2 < pScale.
    const struct
    {
        const char* value;
        std::vector<std::string> instructions;
        const char* size; // the Lua result, as text
    } cases[] = {
        {"{1, 2}", {"push2"}, "2"},
        {"Vec3(1, 2, 3)", {"push3"}, "3"},
        {"Color(1, 2, 3, 4)", {"push4"}, "4"},
        {"{1}", {}, "none"},
        {"{1, 2, 3, 4, 5}", {}, "none"},
        {"Value(3)", {}, "none"},
        {"7", {"push1"}, "1"},
        {"'8'", {"push1"}, "1"},
        {"'eight'", {}, "0"},
        {"true", {}, "0"},
        {"{fAge(), 1}", {"FAge/0", "push1", "FVec/2"}, "1"},
        {"fAge() + 1", {"FAge/0", "push1", "FAdd/2"}, "1"},
        {"pColor", {"get5:4"}, "4"},
        {"-pPosition", {"get0:2", "FUnm/1"}, "2"},
        {"pPosition * 2", {"get0:2", "push1", "FMul/2"}, "2"},
        {"pColor[4]", {"push1", "push1", "FIndex/2"}, "1"},
        {"Vec2(1, 2)[2]", {"push1"}, "1"}, // a constant's component is read in Lua
        {"(pPosition + Vec2(1, 1))[2]", {"get0:2", "push2", "FAdd/2", "push1", "FVIndex/2"}, "1"},
        {"fFade(fAge(), 0, 1, Vec2(1, 1))", {"FAge/0", "push1", "push1", "push2", "FFade/4"}, "1"},
        {"fGreater(pScale, 2)", {"push1", "get4:1", "FLt/2"}, "1"},
        {"{cmd = 'fNoSuchThing', params = {1, 2}}", {}, "0"},
    };
    Testing::TDebugCapture quiet;
    for (const auto& c : cases)
    {
        // A new system for each case, so its scratch stream holds the instructions of this value
        // only.
        TLuaParticleSystem system(nullptr);
        // Nil is turned into the text 'none' so that it can be told apart from a size of 0.
        Lua(system,
            std::string("local s = CompileParam(") + c.value + ")\n" + "gSize = s == nil and 'none' or tostring(s)");
        lua_State* L = system.GetScript()->GetOwnState();
        lua_getglobal(L, "gSize");
        // Copied into a std::string before the pop, because Lua may free its text once the value
        // has left the stack.
        const std::string size = lua_isstring(L, -1) ? lua_tostring(L, -1) : "?";
        lua_pop(L, 1);
        EXPECT_EQ(Describe(system.GetScratchStream()), c.instructions) << c.value;
        EXPECT_EQ(size, c.size) << c.value;
    }
}

TEST_F(ParticleCompile, AMemberStatementCompilesInPostfixOrderIntoItsStream)
{
    TLuaParticleSystem system(nullptr);
    Lua(system, "pVelocity = Allocate(2)\n"
                "pPosition:Anim(pPosition + fTimeScale(pVelocity))");
    // The value comes first: position, velocity, scaling, sum. Then follow the target's first
    // float and its size, here 0 and 2, and FAssign takes all three. pVelocity starts at float 10,
    // right behind the ten floats of the built-in members.
    const std::vector<std::string> expected{"get0:2", "get10:2", "FTimeScale/1", "FAdd/2",
                                            "push1",  "push1",   "FAssign/3"};
    EXPECT_EQ(Describe(system.GetAnimStream()), expected);
    EXPECT_TRUE(system.GetInitStream().empty());
    EXPECT_TRUE(system.GetScratchStream().empty());

    // Run it: the position moves by the velocity times the elapsed seconds.
    Lua(system, "pVelocity:Init(Vec2(100, -40))\nSetNumParticles(4)\nCreateParticles(1)");
    system.ProcessParticles(500);
    // Half a second at 100 and -40 units per second gives 50 and -20.
    EXPECT_FLOAT_EQ(Front(system, 0), 50.0f);
    EXPECT_FLOAT_EQ(Front(system, 1), -20.0f);
}

TEST_F(ParticleCompile, StatementsOfTheGlobalInitJoinTheInitialisationStream)
{
    // Init names the initialisation: a statement handed to it runs once per new particle.
    TLuaParticleSystem system(nullptr);
    Lua(system, "Init(fDebug(1))\nAnim(fDebug(2))");
    EXPECT_EQ(Describe(system.GetInitStream()), (std::vector<std::string>{"push1", "FDebug/1"}));
    EXPECT_EQ(Describe(system.GetAnimStream()), (std::vector<std::string>{"push1", "FDebug/1"}));
}

TEST_F(ParticleCompile, AnUnknownCommandIsAlertedAndSkippedWithItsParameters)
{
    Testing::TDebugCapture capture;
    TLuaParticleSystem system(nullptr);
    // Neither fMystery nor its parameters pScale and 1 leave an instruction. FAdd still carries
    // its count of 2 although only fAge is pushed before it, so the stream no longer balances.
    Lua(system, "pScale:Init(fAge() + CreateValue('fMystery', {pScale, 1}))");
    EXPECT_TRUE(capture.Contains("Type not found: fMystery")) << capture.Text();
    EXPECT_EQ(Describe(system.GetInitStream()),
              (std::vector<std::string>{"FAge/0", "FAdd/2", "push1", "push1", "FAssign/3"}));
}

TEST_F(ParticleCompile, ALuaErrorInsideAnExpressionLeavesNoHalfCompiledInstructions)
{
    TLuaParticleSystem system(nullptr);
    lua_State* L = system.GetScript()->GetOwnState();
    // The first parameter compiles, then the parameter list raises: the error reaches the script
    // and what the expression had compiled is taken back.
    Lua(system, "CompileParameters = function(t) CompileParam(t[1]); error('late') end");
    EXPECT_NE(luaL_dostring(L, "CompileParam(fAge() + 1)"), 0);
    // The failed call leaves its error message on the Lua stack; this clears it.
    lua_settop(L, 0);
    EXPECT_TRUE(system.GetScratchStream().empty());
}

TEST_F(ParticleCompile, CommandsWithMoreThanThreeArgumentsKeepTheirSizes)
{
    TLuaParticleSystem system(nullptr);
    Lua(system, "CompileParam(fFade(fAge(), Vec2(0, 0), 1, Vec2(1, 1), 2, Vec2(3, 3)))");
    // A command is written after its arguments, so fFade is the last instruction of the stream.
    const PInstruction& fade = system.GetScratchStream().back();
    ASSERT_EQ(fade.mArgCount, 6);
    // In the order of the call: fAge() and the plain numbers take one float, each Vec2 takes two.
    const uint8_t expected[6] = {1, 2, 1, 2, 1, 2};
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(system.GetArgSize(fade, i), expected[i]) << i;
}

TEST_F(ParticleCompile, DeeplyNestedOrSelfReferencingValuesEndInALuaError)
{
    TLuaParticleSystem system(nullptr);
    lua_State* L = system.GetScript()->GetOwnState();
    // The first parameter of v is v itself, so following it never reaches an end. The compile step
    // has to give up with an error Lua can catch instead of exhausting the native stack, and must
    // take back what it had written.
    EXPECT_NE(luaL_dostring(L, "local v = CreateValue('add', {})\nv.params[1] = v\nv.params[2] = 1\nCompileParam(v)"),
              0);
    lua_settop(L, 0);
    EXPECT_TRUE(system.GetScratchStream().empty());
}

} // namespace
