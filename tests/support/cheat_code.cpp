/*
 * Rewrites an asset folder's settings file in place: reads it whole, inserts an encrypted machine
 * id before the closing tag and writes everything back.
 */
#include "support/cheat_code.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>

#include "ox/encrypt.h"
#include "ox/oxos.h"

namespace VT51::Testing {

namespace {
// The game's data key (the shell's start-up configuration).
constexpr const char* kGameDataKey = "qwxrtmzpKLNP";
} // namespace

void AddTheCheatCode(const std::filesystem::path& assets)
{
    const std::filesystem::path file = assets / "settings.xml";
    std::string settings;
    {
        // The inner scope closes the reader before the same file is opened again and truncated.
        std::ifstream in(file, std::ios::binary);
        settings.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    const size_t end = settings.find("</settings>");
    // A failed assertion returns here, so the file stays untouched.
    ASSERT_NE(std::string::npos, end) << settings;
    TEncrypt cipher{str(kGameDataKey)};
    settings.insert(end, std::string("    <cheatcode>") + cipher.EncryptStr(oxGetComputerId()).get_utf8() +
                             "</cheatcode>\n");
    std::ofstream(file, std::ios::binary) << settings;
}

} // namespace VT51::Testing
