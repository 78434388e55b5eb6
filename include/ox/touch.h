// Touch services. TTouchToMouse follows one finger at a time and turns touch-list events into
// mouse down, move and up events for the window system (sent back through the platform data).
// TTouchManager is a registry of touch handlers; it cancels touches towards them when the
// application resigns.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "ox/classid.h"
#include "ox/event.h"

namespace VT51 {

class TTouchToMouse
{
public:
    static TTouchToMouse* GetInstance();

    // At most one mouse event per call; answers that event's result, or false when none was sent.
    bool ProcessTouches(const TOxList<TEvent::TTouchInfo>& touches);

    uint32_t GetTrackedTouch() const { return mTrackedTouch; }

private:
    // The mouse event at the point, stamped with the time of the touch it comes from.
    bool Send(uint32_t type, int32_t x, int32_t y, uint32_t time);

    uint32_t mTrackedTouch = 0; // 0: no finger acts as the mouse
    int32_t mLastX = 0;
    int32_t mLastY = 0;
};

class TTouchHandler;

// A touch as the manager keeps it.
struct TTouch
{
    uint32_t touchId = 0;
    int32_t phase = TEvent::kBegan;
    int32_t x = 0;
    int32_t y = 0;
    uint32_t time = 0;
    TTouchHandler* capturedBy = nullptr;
    bool invalidated = false;

    bool operator==(const TTouch& other) const { return touchId == other.touchId; }
};

class TTouchManager
{
public:
    static TTouchManager* GetInstance();

    // Registration changes wait in pending lists while handlers are being told, so handlers may
    // register or unregister from their call-backs. Both first cancel every live touch.
    void RegisterTouchHandler(TTouchHandler* handler);
    void UnregisterTouchHandler(TTouchHandler* handler);
    void InvalidateTouch(uint32_t touchId);
    void InvalidateAllTouches();
    void UpdateRegisteredTouchHandlers();

    // The live touch records (touches are fed in by a platform that routes them here).
    std::vector<TTouch>& GetTouches() { return mTouches; }
    const std::vector<TTouchHandler*>& GetHandlers() const { return mHandlers; }

private:
    std::vector<TTouch> mTouches;
    std::vector<TTouchHandler*> mHandlers;
    std::vector<TTouchHandler*> mPendingAdditions;
    std::vector<TTouchHandler*> mPendingRemovals;
};

class TTouchHandler : public TOxObject, public std::enable_shared_from_this<TTouchHandler>
{
    OX_CLASS(TTouchHandler, TOxObject)

    // Registers with the touch manager; the destructor unregisters.
    TTouchHandler();
    ~TTouchHandler() override;
    TTouchHandler(const TTouchHandler&) = delete;
    TTouchHandler& operator=(const TTouchHandler&) = delete;

    // A touch no handler has captured.
    virtual void HandleUncaptured(const TTouch& touch) = 0;
    // A touch this handler has captured (cancelled ones arrive with phase 3).
    virtual void HandleCaptured(const TTouch& touch) = 0;
};

} // namespace VT51
