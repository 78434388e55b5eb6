// Reading what a run with play metrics leaves in the user folder: "time.dat" (the total play
// time, four bytes) and "metrics.txt" (comma-separated records ending in CR LF).
#pragma once

#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

namespace VT51::Testing {

inline std::string ReadBytes(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// The total play time in milliseconds; 0 when the file is missing or not four bytes.
inline uint32_t ReadTotal(const std::filesystem::path& path)
{
    const std::string bytes = ReadBytes(path);
    uint32_t total = 0;
    if (bytes.size() == sizeof total)
        std::memcpy(&total, bytes.data(), sizeof total);
    return total;
}

// The log's records, in order, without their line ends.
inline std::vector<std::string> Records(const std::string& log)
{
    std::vector<std::string> records;
    std::istringstream lines(log);
    for (std::string line; std::getline(lines, line);)
        records.push_back(line.substr(0, line.find('\r')));
    return records;
}

// A record split at its commas (for records none of whose fields holds one).
inline std::vector<std::string> Fields(const std::string& record)
{
    std::vector<std::string> fields;
    std::istringstream parts(record);
    for (std::string field; std::getline(parts, field, ',');)
        fields.push_back(field);
    return fields;
}

} // namespace VT51::Testing
