#include "core/platform/config.h"
#include "ox/encrypt.h"
#include "ox/platform.h"

namespace VT51 {

// The developer cheat code is the computer's id encrypted with the data key: it unlocks
// cheat mode on that one computer only. Entries are read and written straight in the map so
// that setting "cheatmode" neither re-runs this check nor reaches the platform data.
void TPlatform::CheckCheatMode()
{
    const str code = TConfig::GetOrInsert(kCheatCode);
    const str key = TConfig::GetOrInsert(kEncryptionKey);
    if (code.empty() || key.empty())
    {
        TConfig::Set(kCheatMode, "0");
        return;
    }
    TEncrypt cipher(key);
    const str decrypted = cipher.DecryptStr(code);
    // A code that does not decrypt (empty result) must not match a computer id not set yet.
    const bool unlocked = !decrypted.empty() && decrypted == TConfig::GetOrInsert(kComputerId);
    TConfig::Set(kCheatMode, unlocked ? "1" : "0");
}

} // namespace VT51
