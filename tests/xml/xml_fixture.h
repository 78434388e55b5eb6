// A scratch folder for XML files written by a test, with the "ZXML" container builder at hand.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

#include "ox/str.h"
#include "support/zxml_container.h"

namespace VT51 {

class XmlFilesTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The folder is named after the suite and the test, so different tests running at the same
        // time do not share files.
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        mFolder = std::filesystem::temp_directory_path() /
                  (std::string("ox_xml_") + info->test_suite_name() + "_" + info->name());
        // A run that was broken off may have left its folder behind; its files must not be taken
        // for this test's.
        std::filesystem::remove_all(mFolder);
        std::filesystem::create_directories(mFolder);
    }
    void TearDown() override { std::filesystem::remove_all(mFolder); }

    // Writes the bytes and answers the file's logical name.
    str Write(const std::string& name, const std::string& bytes) const
    {
        // Binary mode keeps line ends as given. The temporary stream closes at the end of this
        // statement, so the file is complete before its name is returned.
        std::ofstream(mFolder / name, std::ios::binary) << bytes;
        return Name(name);
    }
    // The file need not exist, so this also names files meant to be missing.
    str Name(const std::string& name) const { return str("::") + (mFolder / name).string().c_str(); }
    std::string Read(const std::string& name) const
    {
        std::ifstream in(mFolder / name, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }

    static std::string Uint32(uint32_t value) { return Testing::Uint32LittleEndian(value); }
    static std::string Compress(const std::string& text) { return Testing::ZlibStream(text); }
    // The lengths are 64 bits wide so that -1 can be the default beside the whole 32-bit range, up
    // to 0xFFFFFFFF.
    static std::string Zxml(const std::string& text, int64_t compressedLength = -1, int64_t textLength = -1)
    {
        return Testing::Zxml(text, compressedLength, textLength);
    }

    std::filesystem::path mFolder;
};

} // namespace VT51
