// Window placement from styles: positions and sizes relative to the parent, alignment, the two
// passes (Init, PostChildrenInit) and growing to fit the children.
#include <lua.hpp>

#include "ox/luatable.h"
#include "ox/script.h"
#include "ox/windowstyle.h"
#include "support/debug_capture.h"
#include "window_fixture.h"

namespace VT51::test {
namespace {

class PlacementTest : public WindowTest
{
protected:
    void SetUp() override
    {
        WindowTest::SetUp();
        mScript = new TScript(nullptr);
        mParent = Rec(mScreen, "parent", TRect(0, 0, 400, 300));
    }
    void TearDown() override
    {
        for (TWindowStyle* style : mStyles)
            delete style;
        for (TLuaTable* table : mTables)
            delete table;
        delete mScript;
        WindowTest::TearDown();
    }

    // A style view of the Lua table written in source ("{ x = 10, w = kMax - 20 }").
    TWindowStyle& Style(const std::string& source)
    {
        const std::string code = "kCenter = 80000; kMax = 160000; style = " + source;
        mScript->DoLuaString(code.c_str());
        mTables.push_back(mScript->GetGlobalTable("style"));
        mStyles.push_back(new TWindowStyle(mTables.back()));
        return *mStyles.back();
    }

    // A new child of the parent set up from the style as a layout script does it.
    TWindow* Place(const std::string& source)
    {
        auto* window = new TWindow();
        window->SetFlags(window->GetFlags() | TWindow::kInitPending | TWindow::kPostInitPending);
        mParent->AdoptChild(window, true);
        TWindowStyle& style = Style(source);
        window->Init(style);
        window->PostChildrenInit(style);
        return window;
    }

    TScript* mScript = nullptr;
    TWindow* mParent = nullptr;
    std::vector<TLuaTable*> mTables;
    std::vector<TWindowStyle*> mStyles;
};

TEST_F(PlacementTest, HorizontalPlacementAgainstAParent400Wide)
{
    struct
    {
        const char* style;
        int left;
        int width;
    } cases[] = {
        {"{ x = 80000, w = 100 }", 150, 100},              // centred
        {"{ x = kMax - 10, w = 100 }", 390, 100},          // from the far edge, reaching past it
        {"{ x = 10, w = kMax - 20 }", 10, 370},            // filling up to a margin
        {"{ x = 200, w = -50 }", 150, 50},                 // extending back from the position
        {"{ x = 100, align = 2, w = 40 }", 60, 40},        // position names the right edge
        {"{ x = 100, align = 1, w = 40 }", 80, 40},        // position names the centre
        {"{ x = 80000, w = kMax - 100 }", 50, 300},        // centred with a margin
        {"{ x = kCenter + 10, w = kMax - 100 }", 70, 280}, // shifted: margin 50 right, 70 left
        {"{ x = kCenter - 10, w = kMax - 100 }", 50, 280},
        {"{ x = kMax - 50, w = kMax - 10 }", 350, 40}, // far edge with a margin
        {"{ x = 30 }", 30, 0},                         // size stays what it was
    };
    for (const auto& c : cases)
    {
        TWindow* window = Place(c.style);
        EXPECT_EQ(window->GetLeft(), c.left) << c.style;
        EXPECT_EQ(window->GetWindowWidth(), c.width) << c.style;
    }
}

TEST_F(PlacementTest, VerticalAxisUsesTheParentsHeightAndItsOwnAlignBits)
{
    TWindow* window = Place("{ y = kCenter, h = 100, x = 10, align = 8 + 1, w = 20 }");
    EXPECT_EQ(window->GetTop(), 100); // (300 - 100) / 2
    EXPECT_EQ(window->GetLeft(), 0);  // centre at 10
    TWindow* bottom = Place("{ y = 250, h = 50, align = 8 }");
    EXPECT_EQ(bottom->GetTop(), 200);
}

TEST_F(PlacementTest, StyleKeysMissingFromTheWindowComeFromTheDefaultStyle)
{
    mScript->DoLuaString("gCurrentDefaultStyle = { w = 120, parent = { h = 30 } }");
    TWindow* window = Place("{ x = kCenter, parent = { y = 99 } }");
    EXPECT_EQ(window->GetWindowWidth(), 120);
    EXPECT_EQ(window->GetLeft(), 140);
    EXPECT_EQ(window->GetWindowHeight(), 30);
    EXPECT_EQ(window->GetTop(), 0); // the window table's own parent is not followed
    mScript->DoLuaString("gCurrentDefaultStyle = nil");
}

TEST_F(PlacementTest, APositionDependingOnAParentStill0WideWaitsForTheSecondPass)
{
    TWindow* zeroWide = Rec(mScreen, "zero", TRect(0, 0, 0, 0));
    auto* window = new TWindow();
    zeroWide->AdoptChild(window, true);
    TWindowStyle& style = Style("{ x = kCenter, w = 100 }");
    window->Init(style);
    EXPECT_EQ(window->GetLeft(), 0);
    EXPECT_EQ(window->GetWindowWidth(), 0);
    zeroWide->SetWindowSize(400, 300);
    window->PostChildrenInit(style);
    EXPECT_EQ(window->GetLeft(), 150);
    EXPECT_EQ(window->GetWindowWidth(), 100);
}

TEST_F(PlacementTest, WhatCodeSetBeforeInitIsKept)
{
    auto* keeps = new TWindow();
    mParent->AdoptChild(keeps, true);
    keeps->SetWindowPos(5, 0);
    TWindowStyle& style = Style("{ x = 200, w = 50 }");
    keeps->Init(style);
    EXPECT_EQ(keeps->GetLeft(), 5);
    EXPECT_EQ(keeps->GetWindowWidth(), 50);

    // Width 0 and a centred position: not placed by Init, placed by PostChildrenInit.
    auto* late = new TWindow();
    mParent->AdoptChild(late, true);
    TWindowStyle& centred = Style("{ x = kCenter, w = 0 }");
    late->Init(centred);
    EXPECT_EQ(late->GetLeft(), 0);
    late->PostChildrenInit(centred);
    EXPECT_EQ(late->GetLeft(), 200);
}

TEST_F(PlacementTest, FitToChildrenOnlyGrows)
{
    TWindow* box = Rec(mParent, "box", TRect(0, 0, 50, 40));
    Rec(box, "wide", TRect(20, 0, 120, 10));
    box->FitToChildren();
    EXPECT_EQ(box->GetWindowWidth(), 120);
    EXPECT_EQ(box->GetWindowHeight(), 40);
    box->FitToChildren();
    EXPECT_EQ(box->GetWindowWidth(), 120);

    // "fit" in the style runs it in the second pass; a modal window always fits.
    TWindowStyle& style = Style("{ fit = true }");
    TWindow* fitted = Rec(mParent, "fitted", TRect(0, 0, 10, 10));
    Rec(fitted, "big", TRect(0, 0, 60, 70));
    fitted->PostChildrenInit(style);
    EXPECT_EQ(fitted->GetRect(), TRect(0, 0, 60, 70));
}

TEST_F(PlacementTest, InitReadsTheNameAndUnusedInitIsReportedAtHitTesting)
{
    TWindow* named = Place("{ name = 'ok', x = 1, w = 5, h = 5 }");
    EXPECT_EQ(std::string(named->GetName().get_utf8()), "ok");
    EXPECT_EQ(mParent->GetChildWindow("ok", 1), named);

    auto* forgotten = new TWindow();
    forgotten->SetFlags(forgotten->GetFlags() | TWindow::kInitPending | TWindow::kPostInitPending);
    mParent->AdoptChild(forgotten, true);
    Testing::TDebugCapture capture;
    forgotten->ChildWindowFromPoint(TPoint(0, 0), -1);
    EXPECT_TRUE(capture.Contains("being used before TWindow::Init() was called"));
    EXPECT_TRUE(capture.Contains("being used before TWindow::PostChildrenInit() was called"));
    EXPECT_EQ(forgotten->GetFlags() & 0x6000u, 0u);
}

} // namespace
} // namespace VT51::test
