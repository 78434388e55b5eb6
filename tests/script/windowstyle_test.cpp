// Window styles: the look-up order through the current default style and its parents, typed
// conversions, and the Lua stack left as it was.
#include <lua.hpp>

#include "ox/luatable.h"
#include "ox/script.h"
#include "ox/windowstyle.h"
#include "script_fixture.h"

namespace VT51::test {
namespace {

class WindowStyleTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        mScript = new TScript(nullptr);
        // The window's own style has a parent of its own, which is never followed; the default
        // style has one, which is.
        RunLua(L(), "gCurrentDefaultStyle = { fromDefault = 'd', flag = true, label = 'default label',\n"
                    "  parent = { fromGrandparent = 'g', fromDefault = 'shadowed' } }\n"
                    "window = { name = 'ok', twelve = 12, half = '3.5', word = 'abc', sub = { 1 },\n"
                    "  flag = false, label = false, command = function() end,\n"
                    "  rgb = { 0.25, 0.5, 0.75 }, rgba = { 1, 0, 0, 1 },\n"
                    "  parent = { fromOwnParent = 'p' } }");
        lua_getglobal(L(), "window");
        mTable = new TLuaTable(L());
        mStyle = new TWindowStyle(mTable);
    }
    void TearDown() override
    {
        delete mStyle;
        delete mTable;
        delete mScript;
    }
    lua_State* L() const { return mScript->GetOwnState(); }
    std::string String(const char* key) { return mStyle->GetString(key, "<default>").get_utf8(); }

    TScript* mScript = nullptr;
    TLuaTable* mTable = nullptr;
    TWindowStyle* mStyle = nullptr;
};

TEST_F(WindowStyleTest, KeysAreFoundInTheOwnTableThenTheDefaultStyleAndItsParents)
{
    struct
    {
        const char* key;
        const char* text;
    } cases[] = {
        {"name", "ok"},
        {"fromDefault", "d"},           // own table lacks it: the default style
        {"fromGrandparent", "g"},       // the default style's parent
        {"fromOwnParent", "<default>"}, // the own table's parent is not followed
        {"label", ""},                  // false in the own table: found, not the default's text
        {"twelve", "12"},
        {"sub", ""},
        {"none", "<default>"},
    };
    for (const auto& c : cases)
    {
        lua_pushinteger(L(), 1); // something on the stack that must stay
        EXPECT_EQ(String(c.key), c.text) << c.key;
        EXPECT_EQ(lua_gettop(L()), 1) << c.key;
        lua_settop(L(), 0);
    }
}

TEST_F(WindowStyleTest, TypedGettersConvertWhatTheyFind)
{
    EXPECT_EQ(mStyle->GetNumber("twelve", -1), 12);
    EXPECT_EQ(mStyle->GetNumber("half", -1), 3.5);
    EXPECT_EQ(mStyle->GetNumber("sub", -1), 0);
    EXPECT_EQ(mStyle->GetNumber("none", -1), -1);

    // false in the own table wins over true in the default style.
    EXPECT_FALSE(mStyle->GetBool("flag", true));
    EXPECT_TRUE(mStyle->GetBool("twelve", false));
    EXPECT_TRUE(mStyle->GetBool("none", true));
    EXPECT_FALSE(mStyle->GetBool("word", true)); // a string is false

    const TColor def(0.1f, 0.2f, 0.3f, 0.4f);
    EXPECT_EQ(mStyle->GetColor("rgba", def), TColor(1, 0, 0, 1));
    EXPECT_EQ(mStyle->GetColor("rgb", def), TColor(0.25f, 0.5f, 0.75f, 0.0f)); // alpha reads 0
    EXPECT_EQ(mStyle->GetColor("twelve", def), TColor());                      // not a colour
    EXPECT_EQ(mStyle->GetColor("none", def), def);

    TLuaTable* sub = mStyle->GetTable("sub");
    ASSERT_NE(sub, nullptr);
    EXPECT_EQ(sub->GetNumber(1, 0), 1);
    delete sub;
    EXPECT_EQ(mStyle->GetTable("none"), nullptr);

    TLuaFunction* command = mStyle->GetFunction("command");
    ASSERT_NE(command, nullptr);
    command->Push();
    EXPECT_TRUE(lua_isfunction(L(), -1));
    lua_pop(L(), 1);
    delete command;
    EXPECT_EQ(mStyle->GetFunction("none"), nullptr);
    EXPECT_EQ(lua_gettop(L()), 0);
}

TEST_F(WindowStyleTest, WithoutADefaultStyleOnlyTheOwnTableIsSearched)
{
    for (const char* setting : {"gCurrentDefaultStyle = nil", "gCurrentDefaultStyle = 'not a table'"})
    {
        RunLua(L(), setting);
        EXPECT_EQ(String("name"), "ok") << setting;
        EXPECT_EQ(String("fromDefault"), "<default>") << setting;
        EXPECT_EQ(lua_gettop(L()), 0);
    }
}

TEST_F(WindowStyleTest, AStyleThatIsItsOwnAncestorDoesNotHang)
{
    RunLua(L(), "gCurrentDefaultStyle.parent.parent = gCurrentDefaultStyle");
    EXPECT_EQ(String("none"), "<default>");
    EXPECT_EQ(lua_gettop(L()), 0);
}

TEST(WindowStyleWithoutTableTest, EveryKeyReadsAsAbsent)
{
    TWindowStyle style(nullptr);
    EXPECT_EQ(std::string(style.GetString("x", "d").get_utf8()), "d");
    EXPECT_EQ(style.GetNumber("x", 2), 2);
    EXPECT_EQ(style.GetTable("x"), nullptr);
}

} // namespace
} // namespace VT51::test
