/*
 * Redirects the user data folders into a scratch folder, so that clients made here load and save
 * their state there. The write helpers encrypt a text, append the encrypted checksum of that
 * encrypted body and store both; ReadState decrypts the body again without comparing the checksum.
 * Folders, configuration values and memory files are set through static calls and outlive a
 * fixture object, so they are set up anew before a test and the folders and settings file are
 * cleared after it.
 */
#pragma once
// A private working folder and user data folder for each leaderboard test, with a fixed data
// key and game configuration, plus direct reads and writes of the encrypted saved state.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "ox/encrypt.h"
#include "ox/file.h"
#include "ox/hiscores.h"
#include "ox/platform.h"
#include "support/debug_capture.h"
#include "support/scratch_platform.h"

namespace VT51 {

class HiscoresTest : public ::testing::Test
{
protected:
    static constexpr const char* kDataKey = "SGlzY29yZTE";

    void SetUp() override
    {
        mScratch = std::make_unique<Testing::TScratchResources>();
        mRoot = mScratch->Root();
        TFile::SetUserDataDirs(str((mRoot / "user").c_str()), str((mRoot / "common").c_str()),
                               str((mRoot / "desktop").c_str()));
        TPlatform::SetConfig(TPlatform::kEncryptionKey, kDataKey);
        TPlatform::SetConfig(TPlatform::kOXGameHandle, "testgame");
        TPlatform::SetConfig(TPlatform::kGameVersion, "1.2");
    }

    void TearDown() override
    {
        // A test may have registered a settings.xml in memory, which could otherwise reach the
        // next test in the same process.
        TFile::AddMemoryFile("settings.xml", nullptr, 0);
        TFile::SetUserDataDirs(str(), str(), str());
        mScratch.reset();
    }

    // A client playing the mode as the player.
    static std::unique_ptr<TOxHiscores> MakeClient(const char* player = "Ann", const char* mode = "story",
                                                   bool save = true)
    {
        auto client = std::make_unique<TOxHiscores>(save);
        client->SetProperty(TOxHiscores::kPropertyPlayer, player);
        client->SetProperty(TOxHiscores::kPropertyGameMode, mode);
        return client;
    }

    std::string SavedPath() const { return (mRoot / "user" / "hiscore.dat").string(); }

    std::string ReadSaved() const
    {
        // With no file the stream fails to open and the result is an empty string.
        std::ifstream in(SavedPath(), std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }

    void WriteSaved(const std::string& bytes) const
    {
        std::filesystem::create_directories(mRoot / "user");
        std::ofstream(SavedPath(), std::ios::binary | std::ios::trunc) << bytes;
    }

    static std::vector<uint8_t> Encrypt(const void* bytes, unsigned count, const char* key = kDataKey)
    {
        TEncrypt encryption(key);
        // The call without an output buffer yields the needed size; the second call then fills a
        // buffer of that size.
        std::vector<uint8_t> out(encryption.EncryptBinary(bytes, count, nullptr, 0, false));
        encryption.EncryptBinary(bytes, count, out.data(), static_cast<unsigned>(out.size()), false);
        return out;
    }

    // Writes the state text as the client does (withZero) or without its terminating zero.
    void WriteState(const std::string& text, bool withZero = true, const char* key = kDataKey) const
    {
        // c_str() guarantees a zero after the last character, so counting one byte more takes it
        // in.
        std::vector<uint8_t> body = Encrypt(text.c_str(), static_cast<unsigned>(text.size()) + (withZero ? 1 : 0), key);
        // The checksum is taken over the encrypted body, not over the text. Its 4 bytes are padded
        // to an 8-byte block when encrypted, which is why ReadState cuts 8 bytes from the end.
        const uint32_t checksum = ComputeChecksum(body.data(), static_cast<unsigned>(body.size()));
        const std::vector<uint8_t> block = Encrypt(&checksum, sizeof(checksum), key);
        body.insert(body.end(), block.begin(), block.end());
        WriteSaved(std::string(body.begin(), body.end()));
    }

    // The decrypted state text of the saved file (up to its zero byte).
    std::string ReadState() const
    {
        const std::string bytes = ReadSaved();
        if (bytes.size() <= 8)
            return std::string();
        TEncrypt encryption(kDataKey);
        const unsigned bodySize = static_cast<unsigned>(bytes.size() - 8);
        // The extra zero byte ends the text even if the file was written without a terminator of
        // its own.
        std::vector<char> plain(encryption.DecryptBinary(bytes.data(), bodySize, nullptr, 0, false) + 1, 0);
        encryption.DecryptBinary(bytes.data(), bodySize, plain.data(), static_cast<unsigned>(plain.size()), false);
        return std::string(plain.data());
    }

    std::unique_ptr<Testing::TScratchResources> mScratch;
    std::filesystem::path mRoot;
};

} // namespace VT51
