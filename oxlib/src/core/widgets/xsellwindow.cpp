#include "ox/xsellwindow.h"

#include <lua.hpp>

#include "core/console/lua_guard.h"
#include "ox/oxos.h"
#include "ox/platform.h"
#include "ox/strformat.h"
#include "ox/text.h"
#include "ox/windowmanager.h"
#include "ox/windowscript.h"
#include "ox/windowstyle.h"
#include "ox/xml.h"

namespace VT51 {
namespace {

lua_State* WindowScriptState()
{
    TWindowManager* manager = TWindowManager::GetInstance();
    TWindowScript* script = manager ? manager->GetScript() : nullptr;
    return script ? script->GetOwnState() : nullptr;
}

TXSellWindow* GuardedWindow(lua_State* L, const char* function)
{
    auto* window = static_cast<TXSellWindow*>(TLuaGuard::Object(L));
    if (!window)
        oxWriteDbg(str::getFormatted("%s: the cross-promotion window is gone", function));
    return window;
}

int LuaSetupXSell(lua_State* L)
{
    if (TXSellWindow* window = GuardedWindow(L, "SetupXSell"))
        window->SetupXSell();
    return 0;
}

int LuaLaunchGameLink(lua_State* L)
{
    if (TXSellWindow* window = GuardedWindow(L, "LaunchGameLink"))
        window->LaunchGameLink(int(lua_tonumber(L, 1)));
    return 0;
}

str Attribute(const TiXmlElement* element, const char* name)
{
    const char* value = element->Attribute(name);
    return value ? str(value) : str();
}

// The colour goes into markup as an attribute value: only six hexadecimal digits pass, so a
// damaged file can neither inject tags nor break the link.
str LinkColor(const str& color)
{
    if (color.length_u() != 6)
        return str(TXSellWindow::kDefaultLinkColor);
    for (int i = 0; i < 6; ++i)
    {
        const uint32_t c = color[i];
        const bool hex = (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
        if (!hex)
            return str(TXSellWindow::kDefaultLinkColor);
    }
    return color;
}

// The description, followed by the underlined link that presses the slot's button.
str DescriptionMarkup(const TiXmlElement* game, int slot)
{
    str text = Attribute(game, "description");
    const str linkText = Attribute(game, "linktext");
    if (!linkText.empty())
        text += str::getFormatted(" <u><font color=\"%s\"><a id='xsellbutton%d'>", LinkColor(Attribute(game, "color")),
                                  slot) +
                linkText + str("</a></font></u>");
    return text;
}

void HideWindow(TWindow* window)
{
    if (window)
        window->SetFlags(window->GetFlags() & ~uint32_t(TWindow::kVisible));
}

} // namespace

TXSellWindow::TXSellWindow() : mConfigFile(DEFAULT_XSELL_CONFIG), mLuaGuard(std::make_unique<TLuaGuard>(this))
{
    PublishLuaFunctions();
}

TXSellWindow::~TXSellWindow()
{
    // Only while the window script is the state the functions were published in; a closed
    // state took them with it.
    lua_State* L = WindowScriptState();
    mLuaGuard->UnbindGlobal(L, "SetupXSell");
    mLuaGuard->UnbindGlobal(L, "LaunchGameLink");
}

void TXSellWindow::PublishLuaFunctions()
{
    lua_State* L = WindowScriptState();
    if (!L)
    {
        oxWriteDbg("TXSellWindow: no window script to publish SetupXSell and LaunchGameLink in");
        return;
    }
    mLuaGuard->BindGlobal(L, "SetupXSell", LuaSetupXSell);
    mLuaGuard->BindGlobal(L, "LaunchGameLink", LuaLaunchGameLink);
}

void TXSellWindow::Init(TWindowStyle& style)
{
    TWindow::Init(style);
    mConfigFile = style.GetString("config", DEFAULT_XSELL_CONFIG);
    mAutoExpand = style.GetBool("autoexpand", false);
}

const str& TXSellWindow::GetGameLink(int n) const
{
    static const str kNone;
    return n >= 1 && n <= kMaxGames ? mGameLinks[n - 1] : kNone;
}

void TXSellWindow::SetupXSell()
{
    for (str& link : mGameLinks)
        link = str();
    mSiteLink = str();

    TiXmlDocument document;
    const TiXmlElement* root = nullptr;
    if (document.LoadFile(mConfigFile, TIXML_ENCODING_UTF8))
        root = document.FirstChildElement("xsell");
    if (!root)
        oxWriteDbg(str::getFormatted("TXSellWindow::SetupXSell: no \"xsell\" list in %s", mConfigFile));

    int games = 0;
    if (root)
    {
        for (const TiXmlElement* game = root->FirstChildElement("gameinfo"); game;
             game = game->NextSiblingElement("gameinfo"))
        {
            if (games == kMaxGames)
            {
                oxWriteDbg(
                    str::getFormatted("TXSellWindow::SetupXSell: %s lists more than %d games; the rest are ignored",
                                      mConfigFile, kMaxGames));
                break;
            }
            ++games;
            if (TText* description = oxClassCast<TText>(GetChildWindow(str::getFormatted("descrip%d", games), -1)))
                description->SetText(DescriptionMarkup(game, games));
            mGameLinks[games - 1] = Attribute(game, "link");
        }

        if (const TiXmlElement* site = root->FirstChildElement("sitelink"))
            mSiteLink = Attribute(site, "link");
        else
            HideWindow(GetChildWindow("gamesite", -1));

        if (const TiXmlElement* centre = root->FirstChildElement("centertext"))
        {
            if (TText* line = oxClassCast<TText>(GetChildWindow("centertext1", -1)))
                line->SetText(Attribute(centre, "text1"));
            if (TText* line = oxClassCast<TText>(GetChildWindow("centertext2", -1)))
                line->SetText(Attribute(centre, "text2"));
        }
    }

    for (int slot = games + 1; slot <= kMaxGames; ++slot)
    {
        HideWindow(GetChildWindow(str::getFormatted("descrip%d", slot), -1));
        HideWindow(GetChildWindow(str::getFormatted("xsellbutton%d", slot), -1));
    }

    CentreControls();
}

void TXSellWindow::CentreControls()
{
    // The layout gives each control the point it is to be centred on. Centring is done once, so
    // filling the window again does not walk the controls off up and to the left.
    if (mControlsCentred)
        return;
    mControlsCentred = true;

    auto centre = [this](const str& name) {
        TWindow* control = GetChildWindow(name, -1);
        if (!control || control == this)
            return;
        // In the control's parent's coordinates, which SetWindowPos takes, wherever the dialog
        // sits on the screen. (This is the "autoexpand" placement; without it, placing by the
        // screen rectangle would be right only for a dialog at the screen's origin, where both
        // agree, so "autoexpand" is read but changes nothing.)
        const TRect rect = control->GetRect();
        const int width = rect.right - rect.left, height = rect.bottom - rect.top;
        control->SetWindowPos(rect.left - width / 2, rect.top - height / 2);
    };
    for (int slot = 1; slot <= kMaxGames; ++slot)
        centre(str::getFormatted("xsellbutton%d", slot));
    centre(str("sitelogo"));
    centre(str("oxbrennlogo"));
    centre(str("gamesite"));
}

void TXSellWindow::LaunchGameLink(int n)
{
    if (n < 0 || n > kMaxGames)
    {
        oxWriteDbg(str::getFormatted("TXSellWindow::LaunchGameLink: no link %d (0 to %d)", n, kMaxGames));
        return;
    }
    const str& address = n == 0 ? mSiteLink : mGameLinks[n - 1];
    if (TPlatform* platform = TPlatform::GetInstance())
        platform->OpenBrowser(address);
    else
        oxWriteDbg(str::getFormatted("TXSellWindow::LaunchGameLink: no platform to open %s", address));
}

} // namespace VT51
