// The hidden-object status panel's test ground: the minigame ground with a level file of its own
// for the current level (story level 4: "config/minigame_hog/level103.xml"; UseLevel gives
// another level of world 1 its own), the order labels' texts, and the panel's style drawn from the flip-the-plate pictures, so the tests stand on
// nothing the hidden-object pack draws.
//
// The level's order lines, in file order: "test_hog_cup" (three objects), "test_hog_key", the
// three-line "test_hog_lamp" and "test_hog_map"; at most three are shown, so the map waits.
#pragma once

#include <string>

#include "ox/platform.h"
#include "ox/stringtable.h"
#include "support/minigame_fixture.h"
#include "support/window_ground.h"
#include "toolkit/resourcemanager.h"

namespace minigame_test {

constexpr const char* kHogDish = "minigame_flip_the_plate/pirate_ship/plate_1";
constexpr const char* kHogStroke = "minigame_flip_the_plate/timer";

inline std::string HogLevel(const std::string& attributes, const std::string& objects)
{
    return "<level " + attributes + ">" + objects + "</level>";
}

// Scenery and objects that do not count ("enabled" other than 1) make no line.
inline const std::string kHogObjects = R"(
  <object label="test_hog_cup" enabled="1"/>
  <scene label="test_hog_deck" enabled="0"/>
  <object label="test_hog_cup" enabled="1"/>
  <object label="test_hog_key" enabled="1"/>
  <object label="test_hog_cup" enabled="1"/>
  <object label="test_hog_lamp" enabled="1"/>
  <object label="test_hog_bell" enabled="2"/>
  <object label="test_hog_map" enabled="1"/>)";

inline const std::string kHogStrings = R"(<?xml version="1.0"?>
<Workbook xmlns="urn:schemas-microsoft-com:office:spreadsheet" xmlns:ss="urn:schemas-microsoft-com:office:spreadsheet">
 <Worksheet ss:Name="strings"><Table>
  <Row><Cell><Data ss:Type="String">test_hog_cup</Data></Cell><Cell><Data ss:Type="String">Cup</Data></Cell></Row>
  <Row><Cell><Data ss:Type="String">test_hog_key</Data></Cell><Cell><Data ss:Type="String">Key</Data></Cell></Row>
  <Row><Cell><Data ss:Type="String">test_hog_lamp</Data></Cell><Cell><Data ss:Type="String">Old&lt;br&gt;ship's&lt;br&gt;lamp</Data></Cell></Row>
  <Row><Cell><Data ss:Type="String">test_hog_map</Data></Cell><Cell><Data ss:Type="String">Map</Data></Cell></Row>
 </Table></Worksheet>
</Workbook>)";

// Order lines from (870, 250), 20 pixels high with 4 between text lines and 10 below each line.
constexpr float kHogOrderX = 870.0f;
constexpr float kHogOrderY = 250.0f;
constexpr float kHogTextSize = 20.0f;
constexpr float kHogLinePadding = 4.0f;
constexpr float kHogOrderGap = 10.0f;

inline const std::string kHogPanelLayout = R"(HogPanelStatus{ name = "status", x = 0, y = 0, w = 1024, h = 768,
      start_pos_x = 1024, start_pos_y = 0, end_pos_x = 724, end_pos_y = 8, move_speed = 1000,
      pic_background_texture = "minigame_flip_the_plate/timer_back", pic_background_layer = 100,
      pic_background_pos_x = 870, pic_background_pos_y = 380,
      pic_holder_texture = "minigame_flip_the_plate/plate_select", pic_holder_layer = 101,
      pic_holder_pos_x = 870, pic_holder_pos_y = 600,
      pic_reward_layer = 102, pic_reward_pos_x = 880, pic_reward_pos_y = 640,
      pic_progress_back_texture = "minigame_flip_the_plate/shadow", pic_progress_back_layer = 103,
      pic_progress_back_pos_x = 870.5, pic_progress_back_pos_y = 120,
      pic_progress_layer = 104, pic_progress_pos_x = 871, pic_progress_pos_y = 121,
      pic_combo_timer_texture = "minigame_flip_the_plate/combo_timer", pic_combo_timer_layer = 105,
      pic_combo_timer_pos_x = 940, pic_combo_timer_pos_y = 60,
      order_start_position_x = 870, order_start_position_y = 250, order_additional_offset = 10,
      order_max_visible = 3, order_text_font = "fonts/vagrounded.mvec", order_text_size = 20,
      order_text_line_padding = 4, order_text_layer = 110,
      order_stroke_texture = "minigame_flip_the_plate/timer", order_stroke_layer = 111,
      timer_pos_x = 212.9, timer_pos_y = 690.5,
      subs_start_x = 870, subs_start_y = 700, subs_end_x = 870, subs_end_y = 500,
      subs_back_texture = "minigame_flip_the_plate/{world}/plate_empty", subs_back_layer = 120,
      subs_text_font = "fonts/vagrounded.mvec", subs_text_size = 40, subs_text_layer = 121,
    })";

template <class TGround>
class HogStatusGround : public TGround
{
protected:
    void SetUp() override
    {
        TGround::SetUp();
        this->mFiles.Add("test_hog_strings.xml", kHogStrings);
        ASSERT_TRUE(VT51::TPlatform::GetInstance()->GetStringTable()->MergeStringTable("test_hog_strings.xml"));
        UseLevel(kTutorialLevel, "time=\"60\" points_for_sub=\"3\" dish_texture=\"" + std::string(kHogDish) + "\"",
                 kHogObjects);
    }

    // Makes the story level of world 1 (1 to 10) the current one, with that level file.
    void UseLevel(unsigned level, const std::string& attributes, const std::string& objects)
    {
        const std::string file = "config/minigame_hog/level10" + std::to_string(level - 1) + ".xml";
        this->mFiles.Add(file, HogLevel(attributes, objects));
        TResourceManager::GetInstance()->LoadXml(VT51::str(file.c_str()));
        this->SetCurrentLevel(level);
    }
};

} // namespace minigame_test
