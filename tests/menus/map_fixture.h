// The world map's tests: the screens' set-up with the map's window types, its sounds and an audio
// manager, and a layout with the map's children. The layout's script part names each level
// button's look (gLooks[name]), records SelectCafe's restaurant (gSelectedCafe) and shows the
// restaurant as the game's script does.
#pragma once

#include <string>

#include "menus/animimage.h"
#include "menus/map.h"
#include "ox/button.h"
#include "screen_fixture.h"

namespace menus_test {

constexpr const char* kMapScript = R"(
  for world = 1, 3 do
    _G["MapGoalButtonGraphics" .. world] = { look = "goal" .. world }
    _G["MapExpertButtonGraphics" .. world] = { look = "expert" .. world }
    _G["MapLockedButtonGraphics" .. world] = { look = "locked" .. world }
  end
  gLooks = {}
  local button = Button
  function Button(t)
    gLooks[t.name] = t.graphics and t.graphics.look
    return button(t)
  end
  function CreateMapRadioButtonText(text)
    return Text{ name = "label", x = 0, y = 0, w = 64, h = 30, label = "#" .. text }
  end
  function SelectCafe(n)
    gSelectedCafe = n
    ChooseRestaurant(n)
  end
)";

constexpr const char* kMapChildren = R"(
    AnimBitmap{ name = "smoke", x = 800, y = 100, off_x = 10, off_y = 20 },
    AnimBitmap{ name = "fire", x = 0, y = 0 },
    Text{ name = "cafe_name_st_shadow", x = 0, y = 0, w = 300, h = 40, label = "#" },
    Text{ name = "cafe_name_st", x = 0, y = 0, w = 300, h = 40, label = "#" },
    Text{ name = "bestscore_shadow", x = 0, y = 50, w = 300, h = 40, label = "#" },
    Text{ name = "bestscore", x = 0, y = 50, w = 300, h = 40, label = "#" },
    Text{ name = "customerslost_shadow", x = 0, y = 90, w = 300, h = 40, label = "#" },
    Text{ name = "customerslost", x = 0, y = 90, w = 300, h = 40, label = "#" },
)";

class MapTest : public ScreenTest
{
protected:
    void SetUp() override
    {
        StartScreenServices({TMap::kUnlockSound});
        TAudioManager::Create();
        mWindows->AddWindowType(TMap::kTypeName, TMap::ClassId());
        mWindows->AddWindowType(TAnimImage::kTypeName, TAnimImage::ClassId());
        TSettings::GetInstance()->CreateNewUser("ann");
        mScript->DoLuaString(kMapScript, -1, 0);
    }

    // Opens the map with the highest and current level; the map's buttons sit at (10 k, 100)
    // and the fire 5 to the right and 40 up of the selected one.
    TMap* OpenMap(unsigned highLevel, unsigned currentLevel, const std::string& children = kMapChildren)
    {
        Progress().Mode().mHighLevel = highLevel;
        Progress().SetCurrLevelNum(currentLevel);
        std::string layout = "MakeDialog{ Map{ name = 'map', x = 0, y = 0, w = 1024, h = 768, fire_off_x = 5, "
                             "fire_off_y = -40, ";
        for (int k = 1; k <= TMap::kButtonsPerWorld; ++k)
            layout +=
                "bx" + std::to_string(k) + " = " + std::to_string(10 * k) + ".7, by" + std::to_string(k) + " = 100, ";
        mWindows->DoLuaString(mScreen, (layout + children + "} }").c_str());
        TMap* map = ChildAs<TMap>("map");
        EXPECT_NE(nullptr, map);
        return map;
    }

    // Takes the map away (its buttons with it), so that the next test case opens a new one.
    void CloseMap()
    {
        if (TWindow* map = Child("map"))
        {
            mScreen->OrphanChild(map);
            delete map;
        }
    }
    VT51::TButton* LevelButton(int level) { return ChildAs<VT51::TButton>(("level" + std::to_string(level)).c_str()); }
    bool LevelOn(int level)
    {
        VT51::TButton* button = LevelButton(level);
        return button && button->IsOn();
    }
    bool LevelShown(int level)
    {
        VT51::TButton* button = LevelButton(level);
        return button && button->IsVisible();
    }
    // The levels whose buttons show, and those of them that are on.
    std::string ShownLevels()
    {
        std::string shown;
        for (int level = 1; level <= 30; ++level)
            if (LevelShown(level))
                shown += std::to_string(level) + (LevelOn(level) ? "* " : " ");
        return shown;
    }
    std::string LookOf(int level)
    {
        mScript->DoLuaString(("__look = gLooks['level" + std::to_string(level) + "']").c_str(), -1, 0);
        return Global("__look");
    }
};

} // namespace menus_test
