// TButton: the engine's button ("Button" in layout scripts; game buttons derive from it). A
// layered window with one picture per visual state: the mouse moves it between normal, hover
// and pressed, and a release over it presses it - it plays its press sound, runs its command
// (usually a Lua function), posts a kButtonPress message named after the button and, as a toggle
// or radio button, switches its on flag. A close button also closes its dialog. A click mask
// limits the clickable area to the bright pixels of a picture.
//
// Layers: a push button shows normal, pressed, hover in layers 0, 1, 2; a toggle or radio button
// shows off, on, hover-off, hover-on in layers 0 to 3 (pressing shows the look it will switch
// to). Children adopted after Init (a "label" text, for example) belong to every layer.
//
// Style keys: "sound", "rolloversound", "mask", "type" (kPush 0, kToggle 1, kRadio 2), "scale",
// "sendToParent", "beginGroup" (first of a radio group), "close", "default", "cancel", "on",
// "graphics" (a list of picture names per layer), "hflip", "vflip", "rotate", "command".
//
// Subclasses animate state changes by overriding StateUpdate:
//   void TBouncyButton::StateUpdate(EMouseState now, EMouseState before) {
//       TButton::StateUpdate(now, before);
//       if (now == kClicked) StartBounce();
//   }
#pragma once

#include <cstdint>
#include <memory>

#include "ox/layeredwindow.h"
#include "ox/str.h"
#include "ox/touch.h"

namespace VT51 {

class TSound;
class TTexture;
class TLuaFunction;
struct TColor32;

class TButton : public TLayeredWindow
{
    OX_DYNAMIC_CLASS(TButton, TLayeredWindow)

    enum EKind : uint8_t
    {
        kPush = 0,
        kToggle = 1,
        kRadio = 2,
    };
    enum EMouseState : uint8_t
    {
        kNormal = 0,
        kPressed = 1,
        kHover = 2,
        kClicked = 3, // passed to StateUpdate during Press only; never stored
    };

    // What a press runs.
    class Action
    {
    public:
        virtual ~Action() = default;
        virtual void DoAction(TButton* button) = 0;
    };
    // A press that calls a Lua function through the window script (which hands it a
    // kCommandOnly message named "LuaAction:" + the button's name).
    class LuaAction : public Action
    {
    public:
        // Takes the function over.
        explicit LuaAction(TLuaFunction* function);
        ~LuaAction() override;
        void DoAction(TButton* button) override;

    private:
        TLuaFunction* mFunction;
    };

    TButton();
    ~TButton() override;

    bool OnNewParent() override;
    void Init(TWindowStyle& style) override;
    void PostChildrenInit(TWindowStyle& style) override;
    bool OnMouseDown(const TPoint& point) override;
    bool OnMouseUp(const TPoint& point) override;
    bool OnMouseMove(const TPoint& point) override;
    bool OnMouseLeave() override;

    // Presses the button: sound, command, messages, toggling. True while the button stays
    // usable on the top dialog.
    virtual bool Press();
    // The hook for state changes: plays the state's sound and shows its layer.
    virtual void StateUpdate(EMouseState now, EMouseState before);
    // Stores the state, then StateUpdate.
    virtual void SetState(EMouseState state);

    // Runs the command and posts the messages, without sound or toggling. True when the command
    // took the button out of the window tree.
    bool DoCommand();
    void Toggle();
    // Turning a radio button on turns the rest of its group off.
    void SetOn(bool on);
    bool IsOn() const { return mOn; }
    // Takes the action over (null: none); the previous one is deleted.
    void SetCommand(Action* command);
    Action* GetCommand() const { return mCommand; }
    // The sound (loaded in memory) played on entering a state; an empty name silences it.
    void SetSound(EMouseState state, const str& name);
    // Copies the mask's pixels: only points over pixels brighter than near black press.
    void SetClickMask(const std::shared_ptr<TTexture>& mask);
    // Whether a point in client coordinates is off the button (then the button is left: true).
    bool ReleaseCapture(const TPoint& point);
    // The text of the descendant text window named "label".
    str GetLabel();
    void SetLabel(const str& text);

    EKind GetKind() const { return EKind(mKind); }
    void SetKind(EKind kind) { mKind = uint8_t(kind & 0xF); }
    EMouseState GetState() const { return EMouseState(mState); }

protected:
    // Whether the point (client coordinates) is on the button and, with a mask, on a bright
    // mask pixel.
    bool HitTest(const TPoint& point) const;
    void PlayStateSound(EMouseState state);
    void TurnGroupOff();
    void ReadGraphics(TWindowStyle& style, float scale);

    class TButtonTouchHandler : public TTouchHandler
    {
    public:
        explicit TButtonTouchHandler(TButton* button) : mButton(button) {}
        ~TButtonTouchHandler() override;
        void HandleUncaptured(const TTouch& touch) override;
        void HandleCaptured(const TTouch& touch) override;

    private:
        TButton* mButton;
        bool mOwnsTouch = false;
    };
    // One button at a time owns a touch.
    static TButtonTouchHandler* mGlobalLock;

    uint8_t mKind = kPush;
    uint8_t mState = kNormal;
    bool mOn = false;
    Action* mCommand = nullptr;
    std::shared_ptr<TSound> mSounds[3];
    std::unique_ptr<TColor32[]> mMask;
    int32_t mMaskWidth = 0;
    int32_t mMaskHeight = 0;
    std::unique_ptr<TButtonTouchHandler> mTouchHandler;
};

} // namespace VT51
