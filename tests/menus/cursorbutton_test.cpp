// The hand-cursor button: which cursor each mouse event shows, and its move handler's answer.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "menu_environment.h"
#include "menus/cursorbutton.h"
#include "ox/modalwindow.h"
#include "ox/windowmanager.h"

using namespace VT51;

namespace menus_test {
namespace {

// Keeps the cursors it would show.
class TRecordingHandButton : public TButton_ext
{
public:
    // The 100 by 40 area from the origin takes in kInside and leaves out kOutside. The two flags
    // are added to those the base class set, which stay.
    TRecordingHandButton()
    {
        SetWindowPos(0, 0);
        SetWindowSize(100, 40);
        SetFlags(GetFlags() | kVisible | kEnabled);
    }
    // The names in call order. Nothing empties the list, so one button serves one event sequence.
    std::vector<std::string> shown;

protected:
    // Replaces the base method without calling it, so a test compares plain names and no cursor
    // has to be loaded.
    void ShowCursor(const char* name) override { shown.emplace_back(name); }
};

constexpr TPoint kInside(10, 10);
constexpr TPoint kOutside(500, 500);

// The buttons stand on the screen, the top modal window, as on a live dialog.
class CursorButton : public MenuEnvironmentTest
{
protected:
    void SetUp() override
    {
        mWindows = std::make_unique<TWindowManager>();
        mScreen = new TScreen();
        mWindows->SetScreen(mScreen);
    }
    void TearDown() override { mWindows.reset(); }
    // Buttons from earlier calls stay on the screen at the same place. They do not disturb each
    // other, because the tests call the handlers of one button directly and no hit test picks
    // between them.
    TRecordingHandButton& Make()
    {
        auto* button = new TRecordingHandButton();
        mScreen->AdoptChild(button, true);
        return *button;
    }

    std::unique_ptr<TWindowManager> mWindows;
    TScreen* mScreen = nullptr;
};

TEST_F(CursorButton, EachEventShowsItsCursorOnlyWhileHovered)
{
    enum EStep
    {
        kDown,
        kUp,
        kMove,
        kMoveOut,
        kLeave
    };
    // Each row holds the events and the complete list of names expected, repeats included. In the
    // press and release row the move gives cursor/click, the press cursor/click2 and the release
    // cursor/click again; the same press with no move before it gives nothing.
    const struct
    {
        const char* name;
        std::vector<EStep> steps;
        std::vector<std::string> shown;
    } cases[] = {
        {"a press before any move changes nothing", {kDown, kUp}, {}},
        {"held before the first move: the held hand", {kDown, kMove}, {"cursor/click2"}},
        {"the first move shows the hand, later ones nothing", {kMove, kMove, kMove}, {"cursor/click"}},
        {"press and release while hovered", {kMove, kDown, kUp}, {"cursor/click", "cursor/click2", "cursor/click"}},
        {"a leave shows the arrow", {kMove, kLeave}, {"cursor/click", "cursor/arrow"}},
        {"after a leave a release shows no hand",
         {kMove, kDown, kLeave, kUp},
         {"cursor/click", "cursor/click2", "cursor/arrow"}},
        {"a move off the button is a leave", {kMove, kMoveOut}, {"cursor/click", "cursor/arrow"}},
    };
    for (const auto& c : cases)
    {
        TRecordingHandButton& button = Make();
        for (EStep step : c.steps)
        {
            switch (step)
            {
            case kDown: button.OnMouseDown(kInside); break;
            case kUp: button.OnMouseUp(kInside); break;
            case kMove: EXPECT_FALSE(button.OnMouseMove(kInside)) << c.name << ": the move is never claimed"; break;
            case kMoveOut: EXPECT_FALSE(button.OnMouseMove(kOutside)) << c.name; break;
            case kLeave: button.OnMouseLeave(); break;
            }
        }
        EXPECT_EQ(c.shown, button.shown) << c.name;
    }
}

TEST_F(CursorButton, APressBeforeAnyMoveIsRememberedAndALeaveForgetsBoth)
{
    TRecordingHandButton& button = Make();
    // The point lies inside the button, yet hover stays false: a move sets it, not the position of
    // a press.
    button.OnMouseDown(kInside);
    EXPECT_TRUE(button.IsPressed());
    EXPECT_FALSE(button.IsHovered());
    button.OnMouseMove(kInside);
    EXPECT_TRUE(button.IsHovered());
    button.OnMouseLeave();
    EXPECT_FALSE(button.IsPressed());
    EXPECT_FALSE(button.IsHovered());
}

} // namespace
} // namespace menus_test
