// TButton: states, layers, sounds, the press and its messages, radio groups and the click mask.
#include "ox/button.h"

#include "core/widgets/window_picture.h"
#include "ox/color.h"
#include "ox/image.h"
#include "ox/luatable.h"
#include "ox/message.h"
#include "ox/modalwindow.h"
#include "ox/sound.h"
#include "ox/strformat.h"
#include "ox/text.h"
#include "ox/texture.h"
#include "ox/windowmanager.h"
#include "ox/windowscript.h"
#include "ox/windowstyle.h"

namespace VT51 {

namespace {

void PlayOnce(const std::shared_ptr<TSound>& sound)
{
    if (sound)
        sound->Play(false, 0.0f); // the instance plays on without being held
}

// A Lua long-bracket literal of the text whose closing bracket cannot occur inside it, so a
// name can never end the literal early and run as code.
str LuaLongString(const str& text)
{
    str equals;
    while (text.find(str("]") + equals + "]") >= 0)
        equals += "=";
    return str("[") + equals + "[" + text + "]" + equals + "]";
}

} // namespace

// ---- actions ----

TButton::LuaAction::LuaAction(TLuaFunction* function) : mFunction(function) {}

TButton::LuaAction::~LuaAction()
{
    delete mFunction;
}

void TButton::LuaAction::DoAction(TButton* button)
{
    TWindowManager* manager = TWindowManager::GetInstance();
    if (!manager || !mFunction)
        return;
    auto* message = new TMessage(TMessage::kCommandOnly, str("LuaAction:") + button->GetName());
    // The command may ask which button called it.
    if (TWindowScript* script = manager->GetScript())
        script->DoLuaString(str("function GetButtonName() return ") + LuaLongString(button->GetName()) + "; end;");
    manager->OnScriptMessage(message, new TLuaFunction(*mFunction));
}

// ---- construction ----

TButton::TButton() : TLayeredWindow(4), mTouchHandler(std::make_unique<TButtonTouchHandler>(this)) {}

TButton::~TButton()
{
    OnMouseLeave();
    delete mCommand;
    mCommand = nullptr;
}

bool TButton::OnNewParent()
{
    SetState(kNormal);
    return true;
}

void TButton::Init(TWindowStyle& style)
{
    TLayeredWindow::Init(style);
    const str sound = style.GetString("sound", str());
    const str rolloverSound = style.GetString("rolloversound", str());
    const str mask = style.GetString("mask", str());
    SetKind(EKind(int(style.GetNumber("type", 0.0))));
    const float scale = float(style.GetNumber("scale", 1.0));
    uint32_t flags = 0;
    if (style.GetBool("sendToParent", false))
        flags |= kSendToParent;
    if (style.GetBool("beginGroup", false))
        flags |= kRadioFirst;
    if (style.GetBool("close", false))
        flags |= kClosingButton;
    if (style.GetBool("default", false))
        flags |= kDefaultButton;
    if (style.GetBool("cancel", false))
        flags |= kCancelButton;
    // A group's first button must mark the group before it turns on, or turning it on would
    // switch off the group before it.
    SetFlags(GetFlags() | (flags & kRadioFirst));
    if (style.GetBool("on", false))
        SetOn(true);
    SetFlags(GetFlags() | flags);

    if (!sound.empty())
        SetSound(kPressed, sound);
    if (!rolloverSound.empty())
        SetSound(kHover, rolloverSound);
    if (!mask.empty())
        SetClickMask(oxGetWindowPicture(mask));
    ReadGraphics(style, scale);
    if (TLuaFunction* command = style.GetFunction("command"))
        SetCommand(new LuaAction(command));

    // Children adopted from now on (a caption) show in every state.
    SetCurrentLayer(kAllLayers);
}

void TButton::ReadGraphics(TWindowStyle& style, float scale)
{
    TLuaTable* graphics = style.GetTable("graphics");
    if (!graphics)
        return;
    uint32_t drawFlags = 0;
    if (style.GetBool("hflip", false))
        drawFlags |= 0x11;
    if (style.GetBool("vflip", false))
        drawFlags |= 0x12;
    const bool rotate = style.GetBool("rotate", false);

    const int entries = (mKind == kToggle || mKind == kRadio) ? 4 : 3;
    TImage* previous = nullptr;
    for (int layer = 0; layer < entries; ++layer)
    {
        const str name = graphics->GetString(double(layer + 1), str());
        SetCurrentLayer(layer);
        if (name.empty())
        {
            // The layer shows the nearest earlier picture.
            if (previous)
                AdoptChild(previous, false);
            continue;
        }
        auto* image = new TImage(true);
        image->SetTexture(oxGetWindowPicture(name), scale);
        image->SetName(str::getFormatted("image%d", layer));
        image->SetDrawFlags(drawFlags);
        image->SetRotate(rotate);
        if (AdoptChild(image, true))
            previous = image;
    }
    FitToChildren();
    delete graphics;
}

void TButton::PostChildrenInit(TWindowStyle& style)
{
    TLayeredWindow::PostChildrenInit(style);
    SetState(kNormal);
}

// ---- state ----

void TButton::SetState(EMouseState state)
{
    const auto before = EMouseState(mState);
    mState = state;
    StateUpdate(state, before);
}

void TButton::PlayStateSound(EMouseState state)
{
    if (state < 3 && IsEnabled())
        PlayOnce(mSounds[state]);
}

void TButton::StateUpdate(EMouseState now, EMouseState before)
{
    // Entering pressed is silent: the press sound belongs to the release (Press).
    if (now != before && now != kPressed && before != kClicked)
        PlayStateSound(now);

    if (mKind == kPush)
    {
        if (now <= kHover)
            SetCurrentLayer(now);
    }
    else if (mKind == kToggle || mKind == kRadio)
    {
        switch (now)
        {
        case kNormal: SetCurrentLayer(mOn ? 1 : 0); break;
        case kPressed: SetCurrentLayer(mOn ? 0 : 1); break; // the look it will switch to
        case kHover: SetCurrentLayer(mOn ? 3 : 2); break;
        default: break;
        }
    }
}

void TButton::Toggle()
{
    mOn = !mOn;
    SetState(EMouseState(mState));
}

void TButton::SetOn(bool on)
{
    if (on && mKind == kRadio && GetParent())
        TurnGroupOff();
    mOn = on;
    SetState(EMouseState(mState));
    if (TWindowManager* manager = TWindowManager::GetInstance())
        manager->InvalidateScreen();
}

void TButton::TurnGroupOff()
{
    // Children run newest to oldest from the front; a group is a run in adoption order (oldest
    // first) from a begin-group window up to the next one.
    TWindow* groupStart = nullptr;
    for (TWindow* w = GetParent()->GetLastChild(); w; w = w->GetPrevSibling())
    {
        if (w->GetFlags() & kRadioFirst)
            groupStart = w;
        if (w == this)
            break;
    }
    if (!groupStart)
        return;
    for (TWindow* w = groupStart; w; w = w->GetPrevSibling())
    {
        if (w != groupStart && (w->GetFlags() & kRadioFirst))
            break;
        if (TButton* button = oxClassCast<TButton>(w); button && button != this)
            button->SetOn(false);
    }
}

// ---- commands ----

void TButton::SetCommand(Action* command)
{
    if (command == mCommand)
        return;
    delete mCommand;
    mCommand = command;
}

void TButton::SetSound(EMouseState state, const str& name)
{
    if (state >= 3)
        return;
    mSounds[state] = name.empty() ? nullptr : TSound::Get(name + "?inmemory", false);
}

bool TButton::Press()
{
    StateUpdate(kClicked, kPressed);
    if (IsEnabled())
        PlayOnce(mSounds[kPressed]);
    if (!DoCommand())
    {
        if (mKind == kRadio)
            SetOn(true);
        else if (mKind == kToggle)
            Toggle();
        TWindowManager* manager = TWindowManager::GetInstance();
        if (manager && FindParentModal() == manager->GetTopModalWindow())
            return true;
    }
    OnMouseLeave();
    return false;
}

bool TButton::DoCommand()
{
    TWindowManager* manager = TWindowManager::GetInstance();
    if (!manager)
    {
        if (mCommand)
            mCommand->DoAction(this);
        return false;
    }
    if (mFlags & kClosingButton)
    {
        if (TModalWindow* dialog = FindParentModal())
        {
            manager->PostWindowMessage(new TMessage(TMessage::kCloseWindow, dialog->GetID()));
            if (TWindowScript* script = manager->GetScript())
                script->SetGlobalString("gReturnValue", GetName());
        }
    }

    const bool toDialogParent = (mFlags & kSendToParent) != 0;
    TWindow* start = GetParent();
    if (toDialogParent)
    {
        TModalWindow* top = manager->GetTopModalWindow();
        start = top ? top->GetParent() : nullptr;
    }
    auto* press = new TMessage(TMessage::kButtonPress, GetName(), start);
    if (!mCommand)
    {
        manager->PostWindowMessage(press);
        return false;
    }

    mCommand->DoAction(this);
    // The command may have closed the dialog: the button is still in the tree only when the
    // screen is among its ancestors.
    bool inTree = false;
    for (TWindow* w = GetParent(); w && !inTree; w = w->GetParent())
        inTree = w == manager->GetScreen();
    // A start window the command queued for deletion would be gone before delivery.
    if (start && manager->IsQueuedForDestruction(start))
        press->SetWindow(nullptr);
    if (inTree)
    {
        manager->PostWindowMessage(press);
        return false;
    }
    if (toDialogParent)
        manager->PostWindowMessage(press);
    else
        delete press;
    return true;
}

// ---- label ----

str TButton::GetLabel()
{
    TText* label = oxClassCast<TText>(GetChildWindow("label", -1));
    return label ? label->GetText() : str();
}

void TButton::SetLabel(const str& text)
{
    if (TText* label = oxClassCast<TText>(GetChildWindow("label", -1)))
        label->SetText(text);
}

} // namespace VT51
