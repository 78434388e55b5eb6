// Arbitrary bytes read as an INI file through the file layer, then read again over the
// sections they made, and looked up.
#include <cstdint>

#include "ox/file.h"
#include "toolkit/ini.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const uint8_t kEmpty = 0;
    VT51::TFile::AddMemoryFile("fuzz.ini", size ? data : &kEmpty, unsigned(size));
    TIni ini("fuzz.ini");
    ini.Reload();
    (void)ini.Get("S", "k");
    (void)ini.SectionExist("S");
    VT51::TFile::AddMemoryFile("fuzz.ini", nullptr, 0);
    return 0;
}
