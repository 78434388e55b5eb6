// Arbitrary bytes as the leaderboard client's saved state: written as they are (so the
// checksum and decryption see damaged files of every length), and as a well-formed file
// whose state text they are (so the readers of accounts, tables and medals see them too).
// Each file is read by constructing a client, which is then walked; nothing is written back.
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "ox/encrypt.h"
#include "ox/file.h"
#include "ox/hiscores.h"
#include "ox/platform.h"

namespace {

constexpr const char* kDataKey = "RnV6ektleTE";

// A private user data folder for the whole run, removed at exit.
std::string gFolder;

const std::string& UserFolder()
{
    if (gFolder.empty())
    {
        char pattern[] = "/tmp/hiscore-fuzz-XXXXXX";
        gFolder = mkdtemp(pattern) ? pattern : "/tmp";
        VT51::TFile::SetUserDataDirs(VT51::str(gFolder.c_str()), VT51::str(), VT51::str());
        VT51::TPlatform::SetConfig(VT51::TPlatform::kEncryptionKey, kDataKey);
        std::atexit([] {
            VT51::TFile::SetUserDataDirs(VT51::str(), VT51::str(), VT51::str());
            if (gFolder != "/tmp")
                std::filesystem::remove_all(gFolder);
        });
    }
    return gFolder;
}

std::vector<uint8_t> Encrypt(VT51::TEncrypt& encryption, const void* bytes, unsigned count)
{
    std::vector<uint8_t> out(encryption.EncryptBinary(bytes, count, nullptr, 0, false));
    encryption.EncryptBinary(bytes, count, out.data(), unsigned(out.size()), false);
    return out;
}

void ReadAndWalk(const std::vector<uint8_t>& file)
{
    const std::string path = UserFolder() + "/hiscore.dat";
    std::ofstream(path, std::ios::binary | std::ios::trunc)
        .write(reinterpret_cast<const char*>(file.data()), std::streamsize(file.size()));
    VT51::TOxHiscores client(false);
    for (const char* player : {"", "Ann"})
    {
        client.SetProperty(VT51::TOxHiscores::kPropertyPlayer, player);
        int score = 0, rank = 0;
        for (int i = 0; i < client.GetScoreCount(true); ++i)
            client.GetScore(true, i, &rank, nullptr, nullptr, &score, nullptr);
        for (int i = 0; i < client.GetNumMedalsEarned(); ++i)
            client.GetEarnedMedalInfo(i, nullptr, nullptr, nullptr, nullptr);
        client.GetRememberedUserInfo(nullptr, nullptr);
        client.KeepScore(5, true, "");
    }
    ::unlink(path.c_str());
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    ReadAndWalk(std::vector<uint8_t>(data, data + size));

    VT51::TEncrypt encryption(kDataKey);
    std::vector<uint8_t> file = Encrypt(encryption, data, unsigned(size));
    const uint32_t checksum = VT51::ComputeChecksum(file.data(), unsigned(file.size()));
    const std::vector<uint8_t> block = Encrypt(encryption, &checksum, sizeof(checksum));
    file.insert(file.end(), block.begin(), block.end());
    ReadAndWalk(file);
    return 0;
}
