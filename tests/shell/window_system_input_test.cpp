// Presses timed by when the player made them: the X window system stamps each input as it is
// made, and a press that the loop reads late (after a slow frame) still carries that time. A
// window that times two presses (the shop's double tap) then sees their real gap.
#include <SDL2/SDL.h>
#include <SDL2/SDL_syswm.h>

#include "ox/event.h"
#include "sdl/input_clock.h"
#include "shell/shell_fixture.h"

namespace VT51::Testing {
namespace {

class WindowSystemInput : public ShellTest
{
protected:
    void SetUp() override
    {
        ShellTest::SetUp();
        StartWithLogicalScreen();
    }

    // The window system's event of that type and stamp, then (for a button) the event SDL makes
    // of it, queued to be read on the next tick.
    void Queue(int type, uint32_t stamp)
    {
        SDL_SysWMmsg message{};
        message.subsystem = SDL_SYSWM_X11;
        XEvent& x = message.msg.x11.event;
        x.type = type;
        if (type == MotionNotify)
            x.xmotion.time = stamp;
        else
        {
            x.xbutton.time = stamp;
            x.xbutton.button = Button1;
        }
        SDL_Event event{};
        event.type = SDL_SYSWMEVENT;
        event.syswm.msg = &message;
        SDL_PushEvent(&event); // SDL keeps a copy of the message
        if (type == MotionNotify)
            return;
        SDL_Event button{};
        button.type = type == ButtonPress ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
        button.button.button = SDL_BUTTON_LEFT;
        button.button.x = 100;
        button.button.y = 100;
        SDL_PushEvent(&button);
    }

    std::vector<uint32_t> PressTimes() const
    {
        std::vector<uint32_t> times;
        for (const TEvent& event : gLog.events)
            if (event.type == TEvent::kMouseDown)
                times.push_back(event.time);
        return times;
    }
};

// Two taps a quarter second apart; the second is read only after a frame of 600 ms.
TEST_F(WindowSystemInput, APressReadAfterASlowFrameKeepsTheTimeItWasMade)
{
    Queue(MotionNotify, 50000); // read at once: the window system's clock against SDL's
    Queue(ButtonPress, 50000);
    Queue(ButtonRelease, 50030);
    Tick();
    SDL_Delay(600);
    Queue(ButtonPress, 50250);
    Queue(ButtonRelease, 50280);
    Tick(600);
    const std::vector<uint32_t> presses = PressTimes();
    ASSERT_EQ(2u, presses.size());
    EXPECT_NEAR(250, int(presses[1] - presses[0]), 2) << presses[0] << " " << presses[1];
}

// The clock on its own: the offset is the smallest read delay seen, a stamp never maps later
// than the event was read, and a press without the window system's stamp keeps SDL's.
TEST(InputClock, MapsTheWindowSystemsStampsOntoSdlsTicks)
{
    TInputClock clock;
    EXPECT_EQ(700u, clock.TakeButton(700)) << "nothing learned yet";
    clock.Learn(1000, 5040); // read 40 ms late
    clock.Learn(1100, 5110); // read 10 ms late: the better offset
    clock.Learn(1200, 5300);
    clock.RememberButton(1150);
    EXPECT_EQ(5160u, clock.TakeButton(5400));
    EXPECT_EQ(5400u, clock.TakeButton(5400)) << "a stamp serves one press";
    clock.RememberButton(1500);
    EXPECT_EQ(5450u, clock.TakeButton(5450)) << "never after it was read";
    clock.Learn(900000, 5500); // the window system's clock jumped: learned afresh
    clock.RememberButton(899990);
    EXPECT_EQ(5490u, clock.TakeButton(5600));
}

// The first press of a double click is the first stamped event the clock sees and is read after a
// slow frame; the second, 150 ms later, is read at once and teaches a better offset. The second
// press is never timed before the first, so the pair stays a quick double click.
TEST(InputClock, NeverTimesAButtonBeforeTheOneBeforeIt)
{
    TInputClock clock;
    clock.Learn(50000, 5300); // read 300 ms late
    clock.RememberButton(50000);
    const uint32_t first = clock.TakeButton(5300);
    clock.Learn(50150, 5160); // read 10 ms late
    clock.RememberButton(50150);
    const uint32_t second = clock.TakeButton(5160);
    EXPECT_GE(int32_t(second - first), 0) << first << " " << second;
    EXPECT_LT(int32_t(second - first), 400);
    // Later buttons keep the better offset.
    clock.Learn(50400, 5420);
    clock.RememberButton(50400);
    EXPECT_EQ(5410u, clock.TakeButton(5420));
}

} // namespace
} // namespace VT51::Testing
