// TXSellWindow: the dialog that advertises other games ("XSellWindow" in layout scripts).
//
// The dialog script lays out the window's children by name - "descrip1".."descrip7" (text
// windows with each game's description and link), "xsellbutton1".."xsellbutton7" (buttons whose
// commands call LaunchGameLink(n)), "centertext1", "centertext2", "gamesite", "sitelogo",
// "oxbrennlogo" - and then calls the Lua function SetupXSell(), which fills them from the XML
// file named by the style key "config" (default "xsell/xsell.xml"):
//
//   <xsell>
//     <gameinfo description="Run a bakery." linktext="Play now" color="c02020" link="http://..."/>
//     ...                                  (at most seven; further entries are ignored)
//     <sitelink link="http://..."/>        (without it, "gamesite" is hidden)
//     <centertext text1="..." text2="..."/>
//   </xsell>
//
// Every window publishes the Lua globals "SetupXSell" and "LaunchGameLink" bound to itself (the
// newest window wins); they are unbound when the window goes, and copies a script kept do nothing
// from then on. Main thread only.
#pragma once

#include "ox/str.h"
#include "ox/window.h"

#include <memory>

#define DEFAULT_XSELL_CONFIG "xsell/xsell.xml"

namespace VT51 {

class TLuaGuard;

class TXSellWindow : public TWindow
{
    OX_DYNAMIC_CLASS(TXSellWindow, TWindow)

    // The number of game slots.
    static constexpr int kMaxGames = 7;
    // The link colour used when the file gives none or not six hexadecimal digits.
    static constexpr const char* kDefaultLinkColor = "003cff";

    TXSellWindow();
    ~TXSellWindow() override;

    // The base placement, then "config" (text) and "autoexpand" (bool).
    void Init(TWindowStyle& style) override;

    // Fills the named children from the file; hides the slots the file does not fill and the
    // "gamesite" control when it names no site; then centres the buttons and logos on the
    // positions the layout gave them (once: later calls leave them where they are).
    void SetupXSell();
    // 0 opens the site link, 1 to 7 game n's link, in the browser; other numbers open nothing.
    void LaunchGameLink(int n);

    // The game link of slot n (1 to 7; empty otherwise) and the site link.
    const str& GetGameLink(int n) const;
    const str& GetSiteLink() const { return mSiteLink; }
    const str& GetConfigFile() const { return mConfigFile; }
    void SetConfigFile(const str& file) { mConfigFile = file; }
    bool GetAutoExpand() const { return mAutoExpand; }

private:
    void PublishLuaFunctions();
    void CentreControls();

    str mGameLinks[kMaxGames];
    str mSiteLink;
    str mConfigFile;
    bool mAutoExpand = false;
    bool mControlsCentred = false;
    std::unique_ptr<TLuaGuard> mLuaGuard;
};

} // namespace VT51
