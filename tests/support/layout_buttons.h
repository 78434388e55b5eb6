// Where a level screen's layout script places a wide button (its picture is 200 x 56), read from
// the script itself, for the checks of what the button covers: the lessons' Skip buttons.
#pragma once

#include <filesystem>
#include <fstream>
#include <iterator>
#include <regex>
#include <string>

#include "ox/rect.h"

namespace VT51::Testing {

// The rectangle of the button of that name as the script places it; an empty one when the script
// has none.
inline TRect WideButtonInLayout(const std::filesystem::path& script, const std::string& name)
{
    std::ifstream in(script, std::ios::binary);
    const std::string layout{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    std::smatch found;
    if (!std::regex_search(layout, found, std::regex("name = \"" + name + "\", x = (\\d+), y = (\\d+)")))
        return TRect(0, 0, 0, 0);
    const int x = std::stoi(found[1]), y = std::stoi(found[2]);
    return TRect(x, y, x + 200, y + 56);
}

} // namespace VT51::Testing
