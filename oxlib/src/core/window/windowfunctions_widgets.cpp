/*
 * Lets the window script handle a plain TWindow pointer without knowing which widget is behind it.
 * Apart from the type registration, each function tries oxClassCast on the widget classes it
 * supports, acts on the one that fits and otherwise returns false. Nothing is stored here: texts,
 * textures and on-states live in the widgets.
 */
#include "core/window/windowfunctions_widgets.h"

#include "core/widgets/window_picture.h"
#include "ox/button.h"
#include "ox/image.h"
#include "ox/luatable.h"
#include "ox/slider.h"
#include "ox/text.h"
#include "ox/textedit.h"
#include "ox/texture.h"
#include "ox/window.h"
#include "ox/windowscript.h"

namespace VT51::oxScriptWidgets {

void RegisterBuiltInTypes(TWindowScript& script)
{
    script.AddWindowType("Slider", TSlider::ClassId());
    script.AddWindowType("Bitmap", TImage::ClassId());
    script.AddWindowType("Button", TButton::ClassId());
    script.AddWindowType("Text", TText::ClassId());
    script.AddWindowType("TextEdit", TTextEdit::ClassId());
}

bool IsButton(TWindow* window)
{
    return oxClassCast<TButton>(window) != nullptr;
}

bool GetLabel(TWindow* window, str* text)
{
    if (TText* textWindow = oxClassCast<TText>(window))
    {
        *text = textWindow->GetText();
        return true;
    }
    if (TButton* button = oxClassCast<TButton>(window))
    {
        *text = button->GetLabel();
        return true;
    }
    // The output string is left untouched here, so the caller has to check the result before using
    // it.
    return false;
}

bool SetLabel(TWindow* window, const str& text)
{
    if (TText* textWindow = oxClassCast<TText>(window))
    {
        textWindow->SetText(text);
        return true;
    }
    if (TButton* button = oxClassCast<TButton>(window))
    {
        button->SetLabel(text);
        return true;
    }
    return false;
}

bool SetImage(TWindow* window, const str& imageName, float scale)
{
    if (TImage* image = oxClassCast<TImage>(window))
    {
        // True means the window is an image, not that a picture was found; ImageLoaded tells
        // whether it holds a texture.
        image->SetTexture(oxGetWindowPicture(imageName), scale);
        return true;
    }
    return false;
}

bool ImageLoaded(TWindow* window)
{
    if (TImage* image = oxClassCast<TImage>(window))
        return image->GetTexture() != nullptr;
    return false;
}

bool GetButtonOn(TWindow* window)
{
    if (TButton* button = oxClassCast<TButton>(window))
        return button->IsOn();
    // The same answer as for a button that is off; IsButton tells the two apart.
    return false;
}

bool SetButtonOn(TWindow* window, bool on)
{
    if (TButton* button = oxClassCast<TButton>(window))
    {
        button->SetOn(on);
        return true;
    }
    return false;
}

bool SetButtonCommand(TWindow* window, TLuaFunction* command)
{
    if (TButton* button = oxClassCast<TButton>(window))
    {
        button->SetCommand(new TButton::LuaAction(command));
        return true;
    }
    // The function is taken over on this path too, so the caller must not use or delete it after
    // the call, whatever the result.
    delete command;
    return false;
}

} // namespace VT51::oxScriptWidgets
