// What the minigame runs read of the game's data: the data container's integers and the dish of the
// day a minigame's level file hands to the next restaurant level; and the sets a run makes.
#pragma once

#include <cstdlib>
#include <filesystem>
#include <regex>
#include <string>

#include "progress/datacontainer.h"
#include "content_damage.h"

namespace VT51::Testing {

// The sets the player makes, the tutorial's first among them, before letting the time run out.
constexpr int kSetsToMake = 3;

// The data container's integer under the key; -1 when it has none.
inline int DataInt(const char* key)
{
    return TDataContainer::GetInstance()->GetInt(key, -1);
}

// The dish of the day the minigame's level file hands to the next restaurant level; -1 when it
// names none.
inline int FileDishType(const std::filesystem::path& levelFile)
{
    static const std::regex kDish(R"(need_object_type_game="(\d+)\")");
    const std::string text = ReadText(levelFile);
    std::smatch found;
    return std::regex_search(text, found, kDish) ? std::atoi(found[1].str().c_str()) : -1;
}

} // namespace VT51::Testing
