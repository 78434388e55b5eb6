#include "ox/oxos.h"
#include "ox/str.h"

#include <cstdio>
#include <cstring>

namespace VT51 {

namespace {

void WriteLine(const char* text, size_t length)
{
    // One lock around text and line end keeps lines of several threads whole.
    flockfile(stderr);
    fwrite(text, 1, length, stderr);
    fputc('\n', stderr);
    fflush(stderr);
    funlockfile(stderr);
}

} // namespace

void oxWriteDbg(const str& text)
{
    WriteLine(text.get_utf8(), static_cast<size_t>(text.bytes()));
}

void oxWriteDbg(const char* text)
{
    if (text == nullptr)
        text = "";
    WriteLine(text, std::strlen(text));
}

size_t oxGetTotalAllocated()
{
    return 0;
}

size_t oxGetMaxAllocated()
{
    return 0;
}

} // namespace VT51
