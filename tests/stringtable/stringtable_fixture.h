#pragma once
// String-table files for tests: spreadsheet XML made from (label, text) rows, optionally packed
// in the "ZXML" container, written into a scratch resource folder with its own "user:" and
// "common:" folders.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>
#include <utility>
#include <vector>

#include "ox/file.h"
#include "support/zxml_container.h"

namespace VT51::test {

using TRows = std::vector<std::pair<std::string, std::string>>;

inline std::string XmlEscape(const std::string& text)
{
    std::string out;
    for (char c : text)
    {
        switch (c)
        {
        case '&': out += "&amp;"; break;
        case '<': out += "&lt;"; break;
        case '>': out += "&gt;"; break;
        default: out += c;
        }
    }
    return out;
}

// A workbook the way spreadsheet programs write it: styles, a worksheet, cell attributes.
inline std::string Sheet(const TRows& rows)
{
    std::string xml = "<?xml version=\"1.0\"?>\n<Workbook xmlns=\"urn:schemas-microsoft-com:office:spreadsheet\"\n"
                      " xmlns:ss=\"urn:schemas-microsoft-com:office:spreadsheet\">\n"
                      " <Styles><Style ss:ID=\"Default\"><Alignment ss:Vertical=\"Bottom\"/></Style></Styles>\n"
                      " <Worksheet ss:Name=\"Texts\"><Table>\n";
    for (const auto& [label, text] : rows)
    {
        xml += "  <Row ss:AutoFitHeight=\"0\"><Cell ss:StyleID=\"Default\"><Data ss:Type=\"String\">" +
               XmlEscape(label) + "</Data></Cell>";
        xml += "<Cell><Data ss:Type=\"String\">" + XmlEscape(text) + "</Data></Cell></Row>\n";
    }
    xml += " </Table></Worksheet>\n</Workbook>\n";
    return xml;
}

using Testing::Zxml;

class StringTableFiles : public ::testing::Test
{
protected:
    void SetUp() override
    {
        mOldCwd = std::filesystem::current_path();
        std::string pattern = (std::filesystem::temp_directory_path() / "oxstrings.XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        mRoot = pattern;
        std::filesystem::current_path(mRoot);
        std::filesystem::create_directories(mRoot / "assets");
        std::filesystem::create_directories(mRoot / "user");
        std::filesystem::create_directories(mRoot / "common");
        TFile::ShutDownFileSystem();
        TFile::SetUserDataDirs(str((mRoot / "user").c_str()), str((mRoot / "common").c_str()), str());
    }
    void TearDown() override
    {
        TFile::ShutDownFileSystem();
        TFile::SetUserDataDirs(str(), str(), str());
        std::filesystem::current_path(mOldCwd);
        std::error_code ignored;
        std::filesystem::remove_all(mRoot, ignored);
    }
    // Writes a file below the scratch folder ("assets/strings.xml", "user/strings_dlc.xml").
    void Write(const std::string& relativePath, const std::string& bytes)
    {
        std::ofstream out(mRoot / relativePath, std::ios::binary);
        out << bytes;
        ASSERT_TRUE(out.good()) << relativePath;
    }
    // Registers what has been written, as the start-up scan does.
    static void Scan() { TFile::ScanForResources(); }

    std::filesystem::path mRoot;

private:
    std::filesystem::path mOldCwd;
};

} // namespace VT51::test
