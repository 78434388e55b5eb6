// Compiled chunks as assets: compile once while held (shared through the asset manager), names
// with flags, no sharing without an asset manager, refused and failing files.
#include <lua.hpp>

#include "ox/assetmanager.h"
#include "ox/scriptcode.h"
#include "script_fixture.h"
#include "support/debug_capture.h"

namespace VT51::test {
namespace {

using Testing::TDebugCapture;

class ScriptCodeTest : public ScriptFolderTest
{
protected:
    // Runs the chunk in a fresh state and answers the global "x" as text.
    static std::string RunAndReadX(const TScriptCode& code)
    {
        lua_State* L = luaL_newstate();
        luaL_openlibs(L);
        std::string x = "<load failed>";
        if (luaL_loadbuffer(L, code.GetData(), code.GetSize(), "chunk") == 0 && lua_pcall(L, 0, 0, 0) == 0)
            x = GlobalText(L, "x");
        lua_close(L);
        return x;
    }
};

TEST_F(ScriptCodeTest, CompilesOnceWhileHeldAndAgainAfterRelease)
{
    TAssetManager manager;
    WriteAsset("scripts/a.lua", "x = 'first'");
    std::shared_ptr<TScriptCode> code = TScriptCode::Get("scripts/a.lua");
    ASSERT_NE(code, nullptr);
    EXPECT_EQ(code->GetStatus(), TAsset::kLoaded);
    EXPECT_TRUE(code->IsKindOf(TAsset::ClassId()));
    EXPECT_STREQ(code->GetTypeName(), "TScriptCode");
    EXPECT_EQ(std::string(code->GetData(), 4), "\033Lua"); // a compiled chunk
    EXPECT_EQ(RunAndReadX(*code), "first");

    // Held: the file is not read again, even when it has changed or gone.
    RemoveAsset("scripts/a.lua");
    EXPECT_EQ(TScriptCode::Get("scripts/a.lua"), code);
    // A name with flags shares the entry of its name without them.
    EXPECT_EQ(TScriptCode::Get("scripts/a.lua?slow,x"), code);
    EXPECT_EQ(manager.GetAsset("scripts/a.lua"), code);

    WriteAsset("scripts/a.lua", "x = 'second'");
    const TScriptCode* old = code.get();
    code.reset();
    std::shared_ptr<TScriptCode> recompiled = TScriptCode::Get("scripts/a.lua");
    ASSERT_NE(recompiled, nullptr);
    EXPECT_EQ(RunAndReadX(*recompiled), "second");
    (void)old;
}

TEST_F(ScriptCodeTest, NameWithFlagsCompilesTheFileWithoutThem)
{
    TAssetManager manager;
    WriteAsset("scripts/b.lua", "x = 'b'");
    std::shared_ptr<TScriptCode> code = TScriptCode::Get("scripts/b.lua?noqueue");
    ASSERT_NE(code, nullptr);
    EXPECT_EQ(TScriptCode::Get("scripts/b.lua"), code);
    EXPECT_EQ(RunAndReadX(*code), "b");
}

TEST_F(ScriptCodeTest, WithoutAnAssetManagerEveryGetCompilesAfresh)
{
    ASSERT_EQ(TAssetManager::GetInstance(), nullptr);
    WriteAsset("scripts/c.lua", "x = 'c'");
    std::shared_ptr<TScriptCode> first = TScriptCode::Get("scripts/c.lua");
    std::shared_ptr<TScriptCode> second = TScriptCode::Get("scripts/c.lua");
    ASSERT_TRUE(first && second);
    EXPECT_NE(first, second);
    EXPECT_EQ(RunAndReadX(*second), "c");
}

TEST_F(ScriptCodeTest, FailuresAnswerEmptyWithTheLoadersMessage)
{
    WriteAsset("scripts/bad.lua", "\n\nx = = 1");
    struct
    {
        const char* name;
        const char* messageStart; // "" when no message is expected
    } cases[] = {
        {"", ""},
        {"scripts/none.lua", "cannot open scripts/none.lua"},
        {"scripts/bad.lua", "scripts/bad.lua:3:"},
    };
    for (const auto& c : cases)
    {
        str error;
        EXPECT_EQ(TScriptCode::Get(c.name, str(), &error), nullptr) << c.name;
        EXPECT_EQ(std::string(error.get_utf8()).rfind(c.messageStart, 0), 0u) << c.name << ": " << error.get_utf8();
    }
}

TEST_F(ScriptCodeTest, AFailedCompileLeavesAnEmptyEntryUnderTheName)
{
    TAssetManager manager;
    const auto other = std::make_shared<TAsset>(); // an older entry of the name, of another kind
    manager.AddAsset("scripts/broken.lua", other, false);
    WriteAsset("scripts/broken.lua", "x = = 1");
    EXPECT_EQ(TScriptCode::Get("scripts/broken.lua"), nullptr);
    EXPECT_EQ(manager.GetAsset("scripts/broken.lua"), nullptr);

    WriteAsset("scripts/broken.lua", "x = 'mended'");
    std::shared_ptr<TScriptCode> code = TScriptCode::Get("scripts/broken.lua");
    ASSERT_NE(code, nullptr);
    EXPECT_EQ(manager.GetAsset("scripts/broken.lua"), code);
}

TEST_F(ScriptCodeTest, PrecompiledChunkFileIsRefusedWithADebugLine)
{
    WriteAsset("scripts/plain.lua", "x = 'compiled'");
    std::shared_ptr<TScriptCode> compiled = TScriptCode::Get("scripts/plain.lua");
    ASSERT_NE(compiled, nullptr);
    WriteAsset("scripts/binary.lua", std::string(compiled->GetData(), compiled->GetSize()));

    TDebugCapture capture;
    str error;
    EXPECT_EQ(TScriptCode::Get("scripts/binary.lua", str(), &error), nullptr);
    EXPECT_TRUE(capture.Contains("Refused precompiled Lua chunk scripts/binary.lua")) << capture.Text();
    EXPECT_NE(std::string(error.get_utf8()).find("precompiled"), std::string::npos) << error.get_utf8();
}

} // namespace
} // namespace VT51::test
