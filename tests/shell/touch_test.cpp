// The touch-to-mouse adapter on touch lists made by hand, and the touch manager's handlers.
#include <gtest/gtest.h>

#include "ox/touch.h"
#include "shell/shell_fixture.h"

namespace VT51::Testing {
namespace {

using Texts = std::vector<std::string>;

// Touch lists built with this helper go straight to TTouchToMouse, and the mouse events it makes
// are read back from the game log through MouseEvents. The adapter follows one finger from call to
// call, so each list in a test depends on the ones before it. The touch manager is tested apart
// from the shell, with handlers that note the phases they are told. Both objects are reached
// through GetInstance, so what a test leaves in them outlives it.
TEvent::TTouchInfo Touch(uint32_t id, int32_t phase, int32_t x, int32_t y)
{
    TEvent::TTouchInfo touch;
    touch.touchId = id;
    touch.phase = phase;
    touch.x = x;
    touch.y = y;
    return touch;
}

class TouchToMouseTest : public ShellTest
{
protected:
    void SetUp() override
    {
        ShellTest::SetUp();
        // Switched off before Launch so that the game's hook does not feed the adapter as well,
        // and the logged mouse events come from Process alone.
        gLog.touchesToMouse = false;
        Launch();
        StartUp();
    }
    bool Process(std::initializer_list<TEvent::TTouchInfo> touches)
    {
        TOxVectorList<TEvent::TTouchInfo> list;
        for (const auto& touch : touches)
            list.PushBack(touch);
        return TTouchToMouse::GetInstance()->ProcessTouches(list);
    }
};

// Finger 1 heads the first list and gives "down 10,10". The second list names finger 2 first, yet
// the move is 12,12: the choice is made at the press and then held by id, not by place in the
// list.
TEST_F(TouchToMouseTest, FirstFingerInListOrderIsTheMouse)
{
    EXPECT_TRUE(Process({Touch(1, TEvent::kBegan, 10, 10), Touch(2, TEvent::kBegan, 90, 90)}));
    Process({Touch(2, TEvent::kMoved, 95, 95), Touch(1, TEvent::kMoved, 12, 12)});
    Process({Touch(1, TEvent::kBegan, 13, 13)}); // a tracked finger beginning again is passed over
    Process({Touch(1, TEvent::kEnded, 14, 14)});
    EXPECT_EQ(MouseEvents(), (Texts{"down 10,10", "move 12,12", "up 14,14"}));
}

TEST_F(TouchToMouseTest, VanishedTrackedFingerIsReleasedAtItsLastPosition)
{
    Process({Touch(1, TEvent::kBegan, 10, 10)});
    Process({Touch(1, TEvent::kMoved, 20, 30)});
    Process({Touch(2, TEvent::kBegan, 50, 50)}); // releases finger 1; finger 2 is not picked up
    EXPECT_EQ(MouseEvents(), (Texts{"down 10,10", "move 20,30", "up 20,30"}));
    EXPECT_EQ(TTouchToMouse::GetInstance()->GetTrackedTouch(), 0u);
}

// A cancelled finger is released at the position its own touch carries, 3,4, unlike a vanished
// one, which has only its last known position.
TEST_F(TouchToMouseTest, CancelledFingerReleasesAndEmptyListSendsNothing)
{
    EXPECT_FALSE(Process({}));
    Process({Touch(4, TEvent::kBegan, 1, 2)});
    Process({Touch(4, TEvent::kCancelled, 3, 4)});
    EXPECT_EQ(MouseEvents(), (Texts{"down 1,2", "up 3,4"}));
}

class RecordingTouchHandler : public TTouchHandler
{
public:
    void HandleUncaptured(const TTouch&) override {}
    void HandleCaptured(const TTouch& touch) override
    {
        captured.push_back(touch.phase);
        // Registering from inside the call-back changes the registrations while the manager is
        // still telling its handlers.
        if (registerDuringCall)
            TTouchManager::GetInstance()->RegisterTouchHandler(registerDuringCall);
    }
    std::vector<int32_t> captured;
    TTouchHandler* registerDuringCall = nullptr;
};

TEST(TouchManager, HandlersRegisterOnceAndHearCancelledCapturedTouches)
{
    TTouchManager* manager = TTouchManager::GetInstance();
    {
        // The inner scope destroys both handlers before the final check on the handler list.
        RecordingTouchHandler handler;
        manager->RegisterTouchHandler(&handler); // twice: one registration
        // Registrations wait in a pending list until this call, so the count is taken after it.
        manager->UpdateRegisteredTouchHandlers();
        EXPECT_EQ(std::count(manager->GetHandlers().begin(), manager->GetHandlers().end(), &handler), 1);

        RecordingTouchHandler late;
        manager->UnregisterTouchHandler(&late); // still pending: just taken out of the additions
        handler.registerDuringCall = &late;

        TTouch touch;
        touch.touchId = 9;
        touch.capturedBy = &handler;
        manager->GetTouches().push_back(touch);
        manager->InvalidateAllTouches();
        EXPECT_EQ(handler.captured, std::vector<int32_t>{TEvent::kCancelled});
        EXPECT_TRUE(manager->GetTouches().back().invalidated);
        EXPECT_EQ(std::count(manager->GetHandlers().begin(), manager->GetHandlers().end(), &late), 1)
            << "a registration made while handlers were told is applied afterwards";

        manager->InvalidateAllTouches(); // already invalidated: nobody hears it again
        EXPECT_EQ(handler.captured.size(), 1u);
        // The touch holds a plain pointer to handler, so it is removed before handler is
        // destroyed.
        manager->GetTouches().clear();
    }
    // This expects the whole list to be empty, so a handler left registered by another test in the
    // same process would fail it.
    EXPECT_TRUE(manager->GetHandlers().empty()) << "destroyed handlers unregister";
}

} // namespace
} // namespace VT51::Testing
