// The window manager with its window script attached: messages nobody in the tree takes reach
// the script, and the script can switch top-modal-only drawing.

#include <lua.hpp>

#include "ox/windowscript.h"
#include "window_fixture.h"

namespace VT51::test {
namespace {

class ScriptAttachTest : public WindowTest
{
public:
    void SetUp() override
    {
        WindowTest::SetUp();
        mScript = new TWindowScript(nullptr);
        mManager->AttachWindowScript(mScript);
    }
    void TearDown() override
    {
        WindowTest::TearDown(); // the windows go first: they report to the script
        delete mScript;
    }
    lua_State* L() const { return mScript->GetOwnState(); }
    std::string Lua(const char* expression)
    {
        mScript->DoLuaString(str("gResult = tostring(") + expression + ")");
        lua_getglobal(L(), "gResult");
        std::string result = lua_tostring(L(), -1) ? lua_tostring(L(), -1) : "";
        lua_pop(L(), 1);
        return result;
    }

    TWindowScript* mScript = nullptr;
};

TEST_F(ScriptAttachTest, UnhandledMessagesAreQueuedForTheScript)
{
    TRecordingModal* dialog = Push("dialog");
    Rec(dialog, "button", TRect(0, 0, 10, 10))->SendWindowMessage(new TMessage(TMessage::kButtonPress, "button"));
    EXPECT_EQ(Lua("#gMessageQueue"), "1");
    EXPECT_EQ(Lua("gMessageQueue[1].name"), "button");
    EXPECT_EQ(Lua("gMessageQueue[1].type"), "3");
}

TEST_F(ScriptAttachTest, ScriptsSwitchTopModalOnlyDrawing)
{
    mScript->DoLuaString("SetTopModalOnly(true)");
    EXPECT_TRUE(mManager->GetTopModalOnly());
    mScript->DoLuaString("SetTopModalOnly(false)");
    EXPECT_FALSE(mManager->GetTopModalOnly());
}

} // namespace
} // namespace VT51::test
