// TGLViewController: receives the platform's touches for the drawing view and turns each touch
// message into one touch-list event for the game; it also keeps the cut-off before which
// touches are ignored (cleared input) and the orientation rules.
#pragma once

#include <cstdint>
#include <vector>

namespace VT51 {

class TGLView;

// A touch as the platform layer reports it.
struct TPlatformTouch
{
    enum EPhase
    {
        kBegan,
        kMoved,
        kStationary,
        kEnded,
        kCancelled
    };
    uint32_t id = 0;
    EPhase phase = kBegan;
    float x = 0; // in the view's logical coordinates
    float y = 0;
    double timestamp = 0; // seconds on the platform's event clock
};

class TGLViewController
{
public:
    explicit TGLViewController(TGLView* view) : mView(view) {}
    ~TGLViewController();

    static TGLViewController* GetInstance() { return sInstance; }

    void AwakeFromNib();
    void ViewWillAppear();
    // Platform orientation: 1 portrait, 3 landscape right, 4 landscape left.
    bool ShouldAutorotateToInterfaceOrientation(int orientation) const;
    void IgnoreTouchesPriorToNow();

    void TouchesBegan(const std::vector<TPlatformTouch>& touches);
    void TouchesMoved(const std::vector<TPlatformTouch>& touches);
    void TouchesEnded(const std::vector<TPlatformTouch>& touches);
    void TouchesCancelled(const std::vector<TPlatformTouch>& touches);

    TGLView* GetView() const { return mView; }
    double GetIgnoreTouchesPriorToTime() const { return mIgnoreTouchesPriorToTime; }

private:
    static TGLViewController* sInstance;
    TGLView* mView;
    double mIgnoreTouchesPriorToTime = -1; // seconds on the engine clock; -1: none
};

// One touch-list event for the touches that were accepted (none: no event). Touches older than
// the cut-off (plus 50 ms) are dropped, unless the platform's clock jumped more than 10 s.
void SendTouchEvent(TGLView* view, const std::vector<TPlatformTouch>& touches, double cutOff);
// Forgets the clock offset learned from the first touch (tests start from a fresh process state).
void ResetTouchClock();

} // namespace VT51
