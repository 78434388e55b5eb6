// The handheld services' platform side: the activity indicator's state and the way addresses
// reach the browser.
#pragma once

#include "ox/rect.h"
#include "ox/str.h"

namespace VT51 {

// The spinner: made on first use, released with the platform data. A desktop window shows no
// system spinner; the state is kept for the game to query and draw.
struct TActivityIndicator
{
    int halfSize = 18;
    int style = 0;
    TPoint centre;
    bool animating = false;

    // The one indicator; made when create is set and there is none.
    static TActivityIndicator* Get(bool create);
    static void Release();
};

// Opens an address in the user's browser (or mail program). The default runs xdg-open; tests
// put a recorder in its place.
using TBrowserOpener = void (*)(const str& address);
void oxSetBrowserOpener(TBrowserOpener opener);
TBrowserOpener oxGetBrowserOpener();
// The address with percent escapes for every byte that may not stand in an address as it is
// (blanks, quotes, angle brackets, control and non-ASCII bytes); '%' itself stays.
str oxAddPercentEscapes(const str& address);

} // namespace VT51
