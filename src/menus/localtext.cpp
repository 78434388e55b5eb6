/*
 * Passes the label straight to the toolkit's string-table lookup and returns its answer.
 */
#include "menus/localtext.h"

#include "toolkit/localstring.h"

VT51::str LocalText(const VT51::str& label)
{
    return LocalString(label);
}
