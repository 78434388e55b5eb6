#include "toolkit/shelllink.h"

TShellLink& GetShellLink()
{
    static TShellLink link;
    return link;
}
