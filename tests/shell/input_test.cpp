// Touches and typed text: SDL's events become the game's touch lists, then mouse events in the
// logical screen's coordinates; text input becomes key-down, character and key-up events.
#include <SDL2/SDL.h>

#include "ox/handheld.h"
#include "ox/platform.h"
#include "ox/touch.h"
#include "sdl/gl_view.h"
#include "sdl/gl_view_controller.h"
#include "shell/shell_fixture.h"
#include "support/debug_capture.h"

namespace VT51::Testing {
namespace {

using Texts = std::vector<std::string>;

class InputTest : public ShellTest
{
protected:
    void ResizeWindow(int width, int height)
    {
        SDL_SetWindowSize(TGLView::GetInstance()->GetWindow(), width, height);
        TGLView::GetInstance()->WindowResized();
    }
};

TEST_F(InputTest, MouseBecomesATouchListThenMouseEventsInLogicalCoordinates)
{
    StartWithLogicalScreen();
    PushMouse(SDL_MOUSEBUTTONDOWN, 100, 200);
    PushMouse(SDL_MOUSEMOTION, 110, 210);
    PushMouse(SDL_MOUSEBUTTONUP, 120, 220);
    EXPECT_EQ(MouseEvents(), (Texts{"down 100,200", "move 110,210", "up 120,220"}));

    // Every mouse event was preceded by its touch list of one record.
    std::vector<int32_t> phases;
    for (const TEvent& event : gLog.events)
        if (event.type == TEvent::kTouches && event.touches && event.touches->Size() == 1)
            phases.push_back(event.touches->GetIter().GetNext()->phase);
    EXPECT_EQ(phases, (std::vector<int32_t>{TEvent::kBegan, TEvent::kMoved, TEvent::kEnded}));
}

TEST_F(InputTest, TouchesArriveInLogicalCoordinatesWhateverTheWindowSize)
{
    StartWithLogicalScreen();
    ResizeWindow(512, 384);
    PushMouse(SDL_MOUSEBUTTONDOWN, 256, 192);
    PushMouse(SDL_MOUSEBUTTONUP, 512 - 1, 384 - 1);
    EXPECT_EQ(MouseEvents(), (Texts{"down 512,384", "up 1022,766"}));

    // A wider window centres the uniformly scaled screen: the bars left and right are outside it.
    gLog.events.clear();
    ResizeWindow(1200, 384);
    PushMouse(SDL_MOUSEBUTTONDOWN, 600, 0);
    PushMouse(SDL_MOUSEBUTTONUP, 600 - 256, 384 - 1);
    EXPECT_EQ(MouseEvents(), (Texts{"down 512,0", "up 0,766"}));
}

// A press and what follows it, in window positions, and the mouse events the game receives.
struct FitCase
{
    const char* name;
    int scaling; // the display mode's, as the game stores it
    int windowWidth, windowHeight;
    std::vector<std::pair<uint32_t, SDL_Point>> mouse;
    Texts expected;
};

const FitCase kFitCases[] = {
    {"1.5 times larger, the tablet's unscaled mode",
     THandheldPlatform::TDisplayMode::kScaleNone,
     1536,
     1152,
     {{SDL_MOUSEBUTTONDOWN, {768, 576}}, {SDL_MOUSEBUTTONUP, {1535, 1151}}},
     {"down 512,384", "up 1023,767"}},
    {"a press in the left border",
     THandheldPlatform::TDisplayMode::kScaleNone,
     1200,
     384,
     {{SDL_MOUSEBUTTONDOWN, {50, 100}}, {SDL_MOUSEMOTION, {400, 100}}, {SDL_MOUSEBUTTONUP, {400, 100}}},
     {}},
    {"a press in the top border of a tall window",
     THandheldPlatform::TDisplayMode::kScaleStretch,
     512,
     600,
     {{SDL_MOUSEBUTTONDOWN, {256, 50}},
      {SDL_MOUSEBUTTONUP, {256, 50}},
      {SDL_MOUSEBUTTONDOWN, {256, 300}},
      {SDL_MOUSEBUTTONUP, {256, 300}}},
     {"down 512,384", "up 512,384"}},
    {"a press on the screen dragged into the border",
     THandheldPlatform::TDisplayMode::kScaleNone,
     1200,
     384,
     {{SDL_MOUSEBUTTONDOWN, {600, 192}}, {SDL_MOUSEMOTION, {1190, 192}}, {SDL_MOUSEBUTTONUP, {1190, 10}}},
     {"down 512,384", "move 1023,384", "up 1023,20"}},
};

// Whatever scaling the game's display mode names (the tablet's screen never changes size), a
// desktop window shows the logical screen scaled uniformly, centred, with borders where the
// aspects differ; presses in the borders reach nothing, and a press's later positions stay on
// the screen's edge, as a finger on the tablet's screen does.
TEST_F(InputTest, TheLogicalScreenFitsAnyWindowUniformlyAndPressesInItsBordersAreIgnored)
{
    for (const FitCase& c : kFitCases)
    {
        SCOPED_TRACE(c.name);
        Launch();
        StartUp();
        TPlatform::TDisplayMode mode;
        mode.width = 1024;
        mode.height = 768;
        mode.fullscreen = false;
        THandheldPlatform::GetInstance()->SetDisplay(
            THandheldPlatform::TDisplayMode(mode, c.scaling, THandheldPlatform::TDisplayMode::kLandscape));
        ResizeWindow(c.windowWidth, c.windowHeight);
        for (const auto& [type, at] : c.mouse)
            PushMouse(type, at.x, at.y);
        EXPECT_EQ(MouseEvents(), c.expected);
        mApplication->Terminate(0);
        mApplication.reset();
        mDelegate.reset();
        gLog = TGameLog();
    }
}

TEST_F(InputTest, FingersFollowOneAtATimeAndASecondFingerIsIgnored)
{
    StartWithLogicalScreen();
    PushFinger(SDL_FINGERDOWN, 7, 0.5f, 0.5f);
    PushFinger(SDL_FINGERDOWN, 8, 0.25f, 0.25f);
    PushFinger(SDL_FINGERMOTION, 8, 0.3f, 0.3f);
    PushFinger(SDL_FINGERMOTION, 7, 0.75f, 0.5f);
    PushFinger(SDL_FINGERUP, 8, 0.3f, 0.3f);
    PushFinger(SDL_FINGERUP, 7, 0.75f, 0.75f);
    EXPECT_EQ(MouseEvents(), (Texts{"down 512,384", "move 768,384", "up 768,576"}));
}

TEST_F(InputTest, ResigningReleasesTheHeldFingerWhereItWasLast)
{
    StartWithLogicalScreen();
    PushMouse(SDL_MOUSEBUTTONDOWN, 40, 50);
    PushMouse(SDL_MOUSEMOTION, 60, 70);
    PushWindowEvent(SDL_WINDOWEVENT_FOCUS_LOST);
    EXPECT_EQ(MouseEvents(), (Texts{"down 40,50", "move 60,70", "up 60,70"}));
    EXPECT_EQ(TTouchToMouse::GetInstance()->GetTrackedTouch(), 0u);

    // The mouse button released while away starts nothing.
    PushWindowEvent(SDL_WINDOWEVENT_FOCUS_GAINED);
    PushMouse(SDL_MOUSEBUTTONUP, 60, 70);
    EXPECT_EQ(MouseEvents().size(), 3u);
}

TEST_F(InputTest, ClearedInputDropsTouchesOfTheNext50Ms)
{
    StartWithLogicalScreen();
    THandheldPlatform::GetInstance()->ClearAllInputEvents();
    const double cutOff = TGLViewController::GetInstance()->GetIgnoreTouchesPriorToTime();
    ASSERT_GE(cutOff, 0);

    TPlatformTouch touch;
    touch.id = 5;
    touch.x = 10;
    touch.y = 10;
    touch.timestamp = 100.0; // first touch: learns the clock offset, so it is "now"
    TGLViewController::GetInstance()->TouchesBegan({touch});
    EXPECT_TRUE(MouseEvents().empty()) << "no event when every touch is dropped";

    touch.timestamp = 100.0 + 0.06;
    TGLViewController::GetInstance()->TouchesBegan({touch});
    EXPECT_EQ(MouseEvents(), Texts{"down 10,10"});

    // A platform clock that jumps by more than 10 s is learned again and lets touches through.
    touch.phase = TPlatformTouch::kEnded;
    touch.timestamp = 5000.0;
    THandheldPlatform::GetInstance()->ClearAllInputEvents();
    TGLViewController::GetInstance()->TouchesEnded({touch});
    EXPECT_EQ(MouseEvents().back(), "up 10,10");
}

TEST_F(InputTest, TypedTextBecomesKeyDownCharacterKeyUp)
{
    StartWithLogicalScreen();
    THandheldPlatform* handheld = THandheldPlatform::GetInstance();

    // Typing is ignored while the keyboard is hidden.
    SDL_Event text{};
    text.type = SDL_TEXTINPUT;
    std::snprintf(text.text.text, sizeof text.text.text, "%s", "x");
    Push(text);
    EXPECT_TRUE(KeyEvents().empty());

    handheld->ExposeKeyboard();
    EXPECT_FALSE(TGLView::GetInstance()->GetKeyboard().hidden);
    std::snprintf(text.text.text, sizeof text.text.text, "%s", "ab"); // only the first character
    Push(text);

    SDL_Event key{};
    key.type = SDL_KEYDOWN;
    key.key.keysym.sym = SDLK_BACKSPACE;
    Push(key);
    key.key.keysym.sym = SDLK_ESCAPE;
    Push(key);
    key.key.keysym.sym = SDLK_RETURN;
    Push(key);
    EXPECT_EQ(KeyEvents(), (Texts{"7:97", "9:97", "8:97", "7:127", "9:127", "8:127", "7:14", "9:14", "8:14", "7:13",
                                  "9:13", "8:13"}));
    // A name the dialog refuses is typed on: Enter leaves the keyboard with the text entry.
    EXPECT_FALSE(TGLView::GetInstance()->GetKeyboard().hidden) << "Enter keeps the keyboard";
    EXPECT_TRUE(SDL_IsTextInputActive());
    std::snprintf(text.text.text, sizeof text.text.text, "%s", "c");
    Push(text);
    EXPECT_EQ(KeyEvents().size(), 15u) << "typing goes on after Enter";
}

// Escape is the desktop's pause and back key, Return and the keypad's Enter press a dialog's
// default button: they reach the game with no text being typed too.
TEST_F(InputTest, EscapeAndEnterReachTheGameWhileTheKeyboardIsHidden)
{
    StartWithLogicalScreen();
    ASSERT_TRUE(TGLView::GetInstance()->GetKeyboard().hidden);
    SDL_Event key{};
    key.type = SDL_KEYDOWN;
    key.key.keysym.sym = SDLK_BACKSPACE;
    Push(key);
    EXPECT_TRUE(KeyEvents().empty()) << "editing keys wait for a text entry";
    for (SDL_Keycode sym : {SDLK_ESCAPE, SDLK_RETURN, SDLK_KP_ENTER})
    {
        key.key.keysym.sym = sym;
        Push(key);
    }
    EXPECT_EQ(KeyEvents(), (Texts{"7:14", "9:14", "8:14", "7:13", "9:13", "8:13", "7:13", "9:13", "8:13"}));
    key.type = SDL_KEYUP;
    Push(key);
    EXPECT_EQ(KeyEvents().size(), 9u) << "a key's release sends nothing more";
}

TEST_F(InputTest, TextBeforeThePlatformObjectIsRefusedWithAnError)
{
    Launch();
    TGLView::GetInstance()->ExposeKeyboard();
    TDebugCapture capture;
    SDL_Event text{};
    text.type = SDL_TEXTINPUT;
    std::snprintf(text.text.text, sizeof text.text.text, "%s", "q");
    Push(text, 0);
    EXPECT_TRUE(capture.Contains("Received text entry before Platform initialized"));
    EXPECT_TRUE(KeyEvents().empty());
}

} // namespace
} // namespace VT51::Testing
