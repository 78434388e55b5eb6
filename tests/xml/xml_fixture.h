// A scratch folder for XML files written by a test, and the "ZXML" container builder.
#pragma once

#include <gtest/gtest.h>
#include <zlib.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

#include "ox/str.h"

namespace VT51 {

class XmlFilesTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        mFolder = std::filesystem::temp_directory_path() /
                  (std::string("ox_xml_") + info->test_suite_name() + "_" + info->name());
        std::filesystem::remove_all(mFolder);
        std::filesystem::create_directories(mFolder);
    }
    void TearDown() override { std::filesystem::remove_all(mFolder); }

    // Writes the bytes and answers the file's logical name.
    str Write(const std::string& name, const std::string& bytes) const
    {
        std::ofstream(mFolder / name, std::ios::binary) << bytes;
        return Name(name);
    }
    str Name(const std::string& name) const { return str("::") + (mFolder / name).string().c_str(); }
    std::string Read(const std::string& name) const
    {
        std::ifstream in(mFolder / name, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }

    static std::string Uint32(uint32_t value)
    {
        return std::string{char(value & 0xFF), char(value >> 8 & 0xFF), char(value >> 16 & 0xFF), char(value >> 24)};
    }
    static std::string Compress(const std::string& text)
    {
        uLongf size = compressBound(text.size());
        std::string out(size, '\0');
        compress(reinterpret_cast<Bytef*>(out.data()), &size, reinterpret_cast<const Bytef*>(text.data()), text.size());
        out.resize(size);
        return out;
    }
    // A container with the given lengths in its header (by default the true ones).
    static std::string Zxml(const std::string& text, int64_t compressedLength = -1, int64_t textLength = -1)
    {
        const std::string stream = Compress(text);
        return "ZXML" + Uint32(uint32_t(compressedLength < 0 ? stream.size() : compressedLength)) +
               Uint32(uint32_t(textLength < 0 ? text.size() : textLength)) + stream;
    }

    std::filesystem::path mFolder;
};

} // namespace VT51
