#pragma once
// A fake HTTP server and a private user data folder for each test, the configuration emptied
// before and after, and waits on a client's status in real time.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <thread>

#include "core/platform/config.h"
#include "ox/file.h"
#include "ox/platform.h"
#include "ox/simplehttp.h"
#include "support/fake_http_server.h"

namespace VT51 {

class OnlineTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        std::string pattern = (std::filesystem::temp_directory_path() / "online-test-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        mRoot = pattern;
        TConfig::Clear();
        TFile::ShutDownFileSystem();
        TFile::SetUserDataDirs(str(UserPath("").c_str()), str((mRoot / "common").c_str()), str());
    }

    void TearDown() override
    {
        TFile::ShutDownFileSystem();
        TFile::SetUserDataDirs(str(), str(), str());
        TConfig::Clear();
        std::error_code error;
        std::filesystem::remove_all(mRoot, error);
    }

    std::string UserPath(const std::string& name) const { return (mRoot / "user" / name).string(); }

    static std::string ReadFile(const std::string& path)
    {
        std::ifstream in(path, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }

    static void WriteFile(const std::string& path, const std::string& bytes)
    {
        std::filesystem::create_directories(std::filesystem::path(path).parent_path());
        std::ofstream(path, std::ios::binary) << bytes;
    }

    // Polls until the status is no longer 0; returns the status, or 0 after the time limit.
    static int WaitForStatus(const TSimpleHttp& http, std::chrono::milliseconds limit = std::chrono::seconds(10))
    {
        const auto end = std::chrono::steady_clock::now() + limit;
        while (std::chrono::steady_clock::now() < end)
        {
            if (const int status = http.GetStatus(); status != TSimpleHttp::kRunning)
                return status;
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        return TSimpleHttp::kRunning;
    }

    Testing::TFakeHttpServer mServer;
    std::filesystem::path mRoot;
};

} // namespace VT51
