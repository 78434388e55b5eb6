#include "core/window/windowfunctions_widgets.h"

#include "ox/luatable.h"
#include "ox/texture.h"
#include "ox/window.h"
#include "ox/windowscript.h"

#if __has_include("ox/button.h")
#include "ox/button.h"
#define OX_HAVE_BUTTON 1
#endif
#if __has_include("ox/image.h")
#include "ox/image.h"
#define OX_HAVE_IMAGE 1
#endif
#if __has_include("ox/text.h")
#include "ox/text.h"
#define OX_HAVE_TEXT 1
#endif
#if __has_include("ox/textedit.h")
#include "ox/textedit.h"
#define OX_HAVE_TEXT_EDIT 1
#endif
#if __has_include("ox/slider.h")
#include "ox/slider.h"
#define OX_HAVE_SLIDER 1
#endif

namespace VT51::oxScriptWidgets {

void RegisterBuiltInTypes([[maybe_unused]] TWindowScript& script)
{
#ifdef OX_HAVE_SLIDER
    script.AddWindowType("Slider", TSlider::ClassId());
#endif
#ifdef OX_HAVE_IMAGE
    script.AddWindowType("Bitmap", TImage::ClassId());
#endif
#ifdef OX_HAVE_BUTTON
    script.AddWindowType("Button", TButton::ClassId());
#endif
#ifdef OX_HAVE_TEXT
    script.AddWindowType("Text", TText::ClassId());
#endif
#ifdef OX_HAVE_TEXT_EDIT
    script.AddWindowType("TextEdit", TTextEdit::ClassId());
#endif
}

bool IsButton([[maybe_unused]] TWindow* window)
{
#ifdef OX_HAVE_BUTTON
    return oxClassCast<TButton>(window) != nullptr;
#else
    return false;
#endif
}

bool GetLabel([[maybe_unused]] TWindow* window, [[maybe_unused]] str* text)
{
#ifdef OX_HAVE_TEXT
    if (TText* textWindow = oxClassCast<TText>(window))
    {
        *text = textWindow->GetText();
        return true;
    }
#endif
#ifdef OX_HAVE_BUTTON
    if (TButton* button = oxClassCast<TButton>(window))
    {
        *text = button->GetLabel();
        return true;
    }
#endif
    return false;
}

bool SetLabel([[maybe_unused]] TWindow* window, [[maybe_unused]] const str& text)
{
#ifdef OX_HAVE_TEXT
    if (TText* textWindow = oxClassCast<TText>(window))
    {
        textWindow->SetText(text);
        return true;
    }
#endif
#ifdef OX_HAVE_BUTTON
    if (TButton* button = oxClassCast<TButton>(window))
    {
        button->SetLabel(text);
        return true;
    }
#endif
    return false;
}

bool SetImage([[maybe_unused]] TWindow* window, [[maybe_unused]] const str& imageName, [[maybe_unused]] float scale)
{
#ifdef OX_HAVE_IMAGE
    if (TImage* image = oxClassCast<TImage>(window))
    {
        image->SetTexture(TTexture::Get(imageName), scale);
        return true;
    }
#endif
    return false;
}

bool ImageLoaded([[maybe_unused]] TWindow* window)
{
#ifdef OX_HAVE_IMAGE
    if (TImage* image = oxClassCast<TImage>(window))
        return image->GetTexture() != nullptr;
#endif
    return false;
}

bool GetButtonOn([[maybe_unused]] TWindow* window)
{
#ifdef OX_HAVE_BUTTON
    if (TButton* button = oxClassCast<TButton>(window))
        return button->IsOn();
#endif
    return false;
}

bool SetButtonOn([[maybe_unused]] TWindow* window, [[maybe_unused]] bool on)
{
#ifdef OX_HAVE_BUTTON
    if (TButton* button = oxClassCast<TButton>(window))
    {
        button->SetOn(on);
        return true;
    }
#endif
    return false;
}

bool SetButtonCommand([[maybe_unused]] TWindow* window, TLuaFunction* command)
{
#ifdef OX_HAVE_BUTTON
    if (TButton* button = oxClassCast<TButton>(window))
    {
        button->SetCommand(new TButton::LuaAction(command));
        return true;
    }
#endif
    delete command;
    return false;
}

} // namespace VT51::oxScriptWidgets
