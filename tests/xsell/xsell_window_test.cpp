// The cross-promotion window filled from its list by a dialog script: slots, link markup and
// colours, hidden controls, centring, link numbers, and its Lua functions outliving it.
#include <gtest/gtest.h>
#include <lua.hpp>

#include <fstream>
#include <list>
#include <sstream>
#include <memory>
#include <string>
#include <vector>

#include "ox/file.h"
#include "ox/modalwindow.h"
#include "ox/text.h"
#include "ox/windowmanager.h"
#include "ox/windowscript.h"
#include "ox/xsellwindow.h"
#include "support/debug_capture.h"

namespace VT51::test {
namespace {

// The number appears in the description, link text and address, so a test can tell which game
// reached which slot. The extra text goes into the tag as it stands and must already be escaped
// for XML.
std::string GameInfo(int n, const std::string& extra = "")
{
    return "<gameinfo description=\"Game " + std::to_string(n) + "\" linktext=\"Play " + std::to_string(n) +
           "\" link=\"http://games.example/" + std::to_string(n) + "\" " + extra + "/>";
}

// Passing false for site leaves out the sitelink element, while the centre texts are there in
// either case.
std::string List(const std::string& games, bool site = true)
{
    return "<xsell>" + games + (site ? "<sitelink link=\"http://games.example/\"/>" : "") +
           "<centertext text1=\"Top line\" text2=\"Bottom line\"/></xsell>";
}

// Every named control a layout gives the window; the buttons and logos are plain windows, since
// only their placement and visibility matter here.
std::string Layout(int left, int top)
{
    std::string children;
    // One row per slot, 40 pixels apart: button 3, for example, is laid out at (300, 120), the
    // position the centring test works from.
    for (int n = 1; n <= 7; ++n)
    {
        children +=
            "Text{ name='descrip" + std::to_string(n) + "', x=0, y=" + std::to_string(n * 40) + ", w=300, h=30 },";
        children += "Window{ name='xsellbutton" + std::to_string(n) + "', x=300, y=" + std::to_string(n * 40) +
                    ", w=100, h=40 },";
    }
    children +=
        "Text{ name='centertext1', x=0, y=0, w=300, h=20 }, Text{ name='centertext2', x=0, y=20, w=300, h=20 },";
    children +=
        "Window{ name='gamesite', x=500, y=100, w=60, h=20 }, Window{ name='sitelogo', x=500, y=200, w=80, h=30 },";
    children += "Window{ name='oxbrennlogo', x=500, y=300, w=40, h=40 },";
    // The config name must match the one Open registers. Only the window itself moves with left
    // and top; the controls are its children and keep the same positions inside it.
    return "MakeDialog{ XSellWindow{ name='xsell', x=" + std::to_string(left) + ", y=" + std::to_string(top) +
           ", w=600, h=400, config='test/xsell.xml', " + children + " } }";
}

// Gives each test its own window manager, a 640 x 480 screen and a script, with the lists served
// from memory. Open lays out and fills a window through Lua, as a dialog script would; the other
// helpers then run more script or look at the controls by name.
class XSellWindowTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        mManager = std::make_unique<TWindowManager>();
        mScreen = new TScreen();
        mManager->SetScreen(mScreen);
        mScreen->SetWindowSize(640, 480);
        mScript = new TWindowScript(nullptr);
        mManager->AttachWindowScript(mScript);
    }
    void TearDown() override
    {
        mManager->BeginShutdown();
        // The script is detached before it is deleted, so the manager does not hold a dangling
        // pointer while it is taken down itself.
        mManager->AttachWindowScript(nullptr);
        delete mScript;
        mManager.reset();
        // The registered bytes belong to mFiles, which dies with the fixture, so each name is
        // registered again with null and no bytes.
        for (const std::string& name : mFileNames)
            TFile::AddMemoryFile(name.c_str(), nullptr, 0);
    }

    void AddFile(const std::string& name, const std::string& text)
    {
        // The file is registered by pointer and size. Elements of a std::list do not move when
        // more are added, so the pointer stays good for the rest of the test; in a vector, growth
        // could move a short string's characters.
        mFiles.push_back(text);
        mFileNames.push_back(name);
        TFile::AddMemoryFile(name.c_str(), mFiles.back().data(), unsigned(mFiles.back().size()));
    }

    // Lays the window out at the position and fills it from the list.
    TXSellWindow* Open(const std::string& list, int left = 0, int top = 0)
    {
        // The list has to be registered before SetupXSell runs below, since that is when it is
        // read.
        AddFile("test/xsell.xml", list);
        mManager->DoLuaString(mScreen, Layout(left, top).c_str());
        auto* window = oxClassCast<TXSellWindow>(mScreen->GetChildWindow("xsell", -1));
        // An ASSERT cannot be used in a function that returns a value, so a missing window is
        // recorded here and null goes back to the caller.
        EXPECT_NE(window, nullptr);
        Lua("SetupXSell()");
        return window;
    }

    void Lua(const std::string& source) { mScript->DoLuaString(source.c_str()); }
    // Gives the value of a Lua expression as text, or "<error>" if it does not compile or fails
    // when run.
    std::string Eval(const std::string& expression)
    {
        lua_State* L = mScript->GetOwnState();
        const int top = lua_gettop(L);
        std::string text = "<error>";
        // Wrapping the expression in tostring turns nil into the text "nil"; without it
        // lua_tostring would return null, which a std::string cannot be built from.
        if (luaL_loadstring(L, ("return tostring(" + expression + ")").c_str()) == 0 && lua_pcall(L, 0, 1, 0) == 0)
            text = lua_tostring(L, -1);
        // Drops the result or the error message, whichever was left, so the stack is as high as
        // before.
        lua_settop(L, top);
        return text;
    }

    // The search starts at the screen but also reaches controls nested in the cross-promotion
    // window, so tests need only the name.
    TWindow* Child(const std::string& name) { return mScreen->GetChildWindow(name.c_str(), -1); }
    std::string TextOf(const std::string& name)
    {
        // A missing control, or one that is not a text window, gives a marker that no expected
        // text equals.
        TText* text = oxClassCast<TText>(Child(name));
        return text ? text->GetText().get_utf8() : "<no text window>";
    }
    // A control that does not exist counts as not visible, the same as a hidden one.
    bool Visible(const std::string& name) { return Child(name) && Child(name)->IsVisible(); }

    std::unique_ptr<TWindowManager> mManager;
    // Handed to the manager in SetUp, so TearDown does not delete it.
    TScreen* mScreen = nullptr;
    // Created in SetUp and deleted by TearDown itself, after the manager has let go of it.
    TWindowScript* mScript = nullptr;

private:
    std::list<std::string> mFiles;
    std::list<std::string> mFileNames;
};

TEST_F(XSellWindowTest, ThreeGamesFillTheirSlotsAndHideTheRest)
{
    TXSellWindow* window = Open(List(GameInfo(1) + GameInfo(2) + GameInfo(3)));
    ASSERT_NE(window, nullptr);
    for (int n = 1; n <= 7; ++n)
    {
        const std::string slot = std::to_string(n);
        EXPECT_EQ(Visible("descrip" + slot), n <= 3) << n;
        EXPECT_EQ(Visible("xsellbutton" + slot), n <= 3) << n;
        EXPECT_EQ(window->GetGameLink(n).get_utf8(), n <= 3 ? "http://games.example/" + slot : "") << n;
    }
    // The link text follows the description as an underlined, coloured anchor whose id is the
    // slot's button. This entry names no colour, so the default 003cff appears.
    EXPECT_EQ(TextOf("descrip2"), "Game 2 <u><font color=\"003cff\"><a id='xsellbutton2'>Play 2</a></font></u>");
    EXPECT_EQ(TextOf("centertext1"), "Top line");
    EXPECT_EQ(TextOf("centertext2"), "Bottom line");
    EXPECT_EQ(window->GetSiteLink(), "http://games.example/");
    EXPECT_TRUE(Visible("gamesite"));
}

TEST_F(XSellWindowTest, LinkColourIsSixHexDigitsOrTheDefault)
{
    // Six hex digits in either case are kept as written. The others are too short, too long or not
    // hex; the last decodes to six characters, but its quote and angle bracket would end the font
    // tag early if they were let through.
    const struct
    {
        const char* attribute;
        const char* shown;
    } kCases[] = {
        {"color=\"c02020\"", "c02020"},
        {"color=\"A0B0C0\"", "A0B0C0"},
        {"color=\"fff\"", "003cff"},
        {"", "003cff"},
        {"color=\"zzzzzz\"", "003cff"},
        {"color=\"c0202099\"", "003cff"},
        {"color=\"12&quot;&gt;ab\"", "003cff"},
    };
    // Seven cases fill the seven slots exactly, case i going to slot i + 1; an eighth would have
    // no slot to appear in.
    std::string games;
    for (size_t i = 0; i < std::size(kCases); ++i)
        games += GameInfo(int(i) + 1, kCases[i].attribute);
    Open(List(games));
    for (size_t i = 0; i < std::size(kCases); ++i)
    {
        const std::string n = std::to_string(i + 1);
        EXPECT_EQ(TextOf("descrip" + n), "Game " + n + " <u><font color=\"" + kCases[i].shown +
                                             "\"><a id='xsellbutton" + n + "'>Play " + n + "</a></font></u>")
            << kCases[i].attribute;
    }
}

TEST_F(XSellWindowTest, GameWithoutLinkTextShowsOnlyItsDescription)
{
    // Written out by hand because GameInfo puts a linktext in every entry. Without one there is no
    // markup at all, yet the button still shows.
    Open(List("<gameinfo description=\"Just words\" link=\"http://games.example/1\"/>"));
    EXPECT_EQ(TextOf("descrip1"), "Just words");
    EXPECT_TRUE(Visible("xsellbutton1"));
}

TEST_F(XSellWindowTest, ListWithoutSiteHidesTheSiteControl)
{
    TXSellWindow* window = Open(List(GameInfo(1), false));
    EXPECT_FALSE(Visible("gamesite"));
    EXPECT_EQ(window->GetSiteLink(), "");
}

TEST_F(XSellWindowTest, UnreadableListHidesEverySlot)
{
    // The capture has to exist before Open, because the message is written while the list is being
    // read.
    Testing::TDebugCapture capture;
    // This is well-formed XML with the wrong root element, so it parses but holds no list.
    TXSellWindow* window = Open("<not-xsell/>");
    for (int n = 1; n <= 7; ++n)
    {
        EXPECT_FALSE(Visible("descrip" + std::to_string(n)));
        EXPECT_FALSE(Visible("xsellbutton" + std::to_string(n)));
        EXPECT_EQ(window->GetGameLink(n), "");
    }
    EXPECT_TRUE(capture.Contains("no \"xsell\" list in test/xsell.xml"));
}

TEST_F(XSellWindowTest, EntriesBeyondSevenAreIgnored)
{
    std::string games;
    // Nine entries are two more than there are slots.
    for (int n = 1; n <= 9; ++n)
        games += GameInfo(n);
    Testing::TDebugCapture capture;
    TXSellWindow* window = Open(List(games));
    for (int n = 1; n <= 7; ++n)
    {
        EXPECT_TRUE(Visible("descrip" + std::to_string(n)));
        EXPECT_EQ(window->GetGameLink(n).get_utf8(), "http://games.example/" + std::to_string(n));
    }
    // The eighth entry is dropped, not kept out of sight: its address cannot be asked for either.
    EXPECT_EQ(window->GetGameLink(8), "");
    EXPECT_TRUE(capture.Contains("more than 7 games"));
}

TEST_F(XSellWindowTest, ControlsAreCentredOnTheirLayoutPositionsOnce)
{
    const struct
    {
        int left, top;
    } kPlacements[] = {{0, 0}, {20, 30}};
    // The second placement moves the window by (20, 30) but expects the same rectangles, since
    // they are measured inside the window and its own position must not enter the sum.
    for (const auto& placement : kPlacements)
    {
        Open(List(GameInfo(1) + GameInfo(2) + GameInfo(3)), placement.left, placement.top);
        // A 100 x 40 button laid out at (300, 120) is centred there; logos likewise.
        EXPECT_EQ(Child("xsellbutton3")->GetRect(), TRect(250, 100, 350, 140));
        // An 80 x 30 logo laid out at (500, 200) moves back by half its size, 40 and 15, to start
        // at (460, 185).
        EXPECT_EQ(Child("sitelogo")->GetRect(), TRect(460, 185, 540, 215));
        EXPECT_EQ(Child("oxbrennlogo")->GetRect(), TRect(480, 280, 520, 320));
        EXPECT_EQ(Child("gamesite")->GetRect(), TRect(470, 90, 530, 110));
        // Setup must start again from the layout positions. Centring the already moved button once
        // more would put its corner at (200, 80).
        Lua("SetupXSell()");
        EXPECT_EQ(Child("xsellbutton3")->GetRect(), TRect(250, 100, 350, 140)) << "moved again";
        // The old window has to be gone before the next round, or a search by name could find it
        // instead of the new one.
        mScreen->DestroyAllChildren();
        mManager->ClearDestroyedWindows();
    }
}

TEST_F(XSellWindowTest, LuaFunctionsFollowTheNewestWindowAndGoWithIt)
{
    Open(List(GameInfo(1)));
    TWindow* first = Child("xsell");
    first->SetName("first");
    // Keeps the first window's function under another name, because the next window takes over the
    // SetupXSell global.
    Lua("firstSetup = SetupXSell");

    // Two games here against one in the first list, so a link for game 2 proves that the second
    // window was the one filled.
    AddFile("test/other.xml", List(GameInfo(1) + GameInfo(2)));
    // This window has no controls inside, so its setup must also cope with finding none of them.
    mManager->DoLuaString(mScreen, "MakeDialog{ XSellWindow{ name='second', config='test/other.xml', w=10, h=10 } }");
    auto* second = oxClassCast<TXSellWindow>(Child("second"));
    ASSERT_NE(second, nullptr);

    // The first window goes: the globals, now the second window's, stay.
    mScreen->OrphanChild(first);
    mManager->SafeDestroyWindow(first);
    mManager->ClearDestroyedWindows();
    // A window that goes may only remove globals that are still its own.
    EXPECT_EQ(Eval("type(SetupXSell)"), "function");
    Lua("SetupXSell()");
    EXPECT_EQ(second->GetGameLink(2), "http://games.example/2");

    // A copy of the first window's function does nothing now.
    Testing::TDebugCapture capture;
    // Lua can hold the function longer than the window lives, so the call must notice that and
    // report it instead of reaching for the window.
    Lua("firstSetup()");
    EXPECT_TRUE(capture.Contains("SetupXSell: the cross-promotion window is gone"));

    // The second goes: nothing is left bound.
    mScreen->OrphanChild(second);
    mManager->SafeDestroyWindow(second);
    mManager->ClearDestroyedWindows();
    EXPECT_EQ(Eval("SetupXSell"), "nil");
    EXPECT_EQ(Eval("LaunchGameLink"), "nil");
}

TEST_F(XSellWindowTest, LuaLaunchGameLinkTakesTheLinkNumber)
{
    Open(List(GameInfo(1) + GameInfo(2)));
    Testing::TDebugCapture capture; // no platform here: the address chosen shows in the debug line
    // 2 is in the list; 9 is outside the range 0 to 7 and is reported without choosing an address.
    Lua("LaunchGameLink(2) LaunchGameLink(9)");
    EXPECT_TRUE(capture.Contains("no platform to open http://games.example/2"));
    EXPECT_TRUE(capture.Contains("no link 9 (0 to 7)"));
}

TEST_F(XSellWindowTest, SampleListFillsThreeSlots)
{
    // The sample is read from disk here, but Open still serves it from memory under the usual test
    // name. If the file could not be read the text would be empty and the checks below would fail.
    std::ifstream file(std::string(OX_TEST_SOURCE_DIR) + "/samples/assets/xsell/xsell.xml");
    std::stringstream sample;
    sample << file.rdbuf();
    TXSellWindow* window = Open(sample.str());
    for (int n = 1; n <= 7; ++n)
        EXPECT_EQ(Visible("descrip" + std::to_string(n)), n <= 3) << n;
    EXPECT_NE(window->GetGameLink(3), "");
    EXPECT_NE(window->GetSiteLink(), "");
    // The sample's first entry brings its own colour, which must replace the default.
    EXPECT_NE(TextOf("descrip1").find("color=\"d0402a\""), std::string::npos);
}

TEST_F(XSellWindowTest, StyleGivesTheListAndAutoExpand)
{
    // Neither window runs SetupXSell, so x/y.xml need not exist; only the values taken from the
    // style are compared.
    mManager->DoLuaString(mScreen, "MakeDialog{ XSellWindow{ name='plain', w=10, h=10 },"
                                   " XSellWindow{ name='styled', config='x/y.xml', autoexpand=true, w=10, h=10 } }");
    auto* plain = oxClassCast<TXSellWindow>(Child("plain"));
    auto* styled = oxClassCast<TXSellWindow>(Child("styled"));
    ASSERT_TRUE(plain && styled);
    EXPECT_EQ(plain->GetConfigFile(), DEFAULT_XSELL_CONFIG);
    EXPECT_FALSE(plain->GetAutoExpand());
    EXPECT_EQ(styled->GetConfigFile(), "x/y.xml");
    EXPECT_TRUE(styled->GetAutoExpand());
}

} // namespace
} // namespace VT51::test
