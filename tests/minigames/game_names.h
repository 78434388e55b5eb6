// The name a typed suite gives each game's cases (MinigameScreenTest/Fp.…): the game's prefix,
// the one its script functions and data keys carry.
#pragma once

#include <string>

namespace minigame_test {

struct GameNames
{
    template <class TGame>
    static std::string GetName(int)
    {
        return TGame::kPrefix;
    }
};

} // namespace minigame_test
