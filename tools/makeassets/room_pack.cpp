/*
 * Draws the dish-of-the-day board and the closed sign, writes the XML that places the room's
 * pieces, and runs these steps together with the backdrop, furniture, apprentice and tutorial
 * steps. The folders are made first, because pictures and XML are saved by paths relative to the
 * current folder. Each step reports success as a bool and the first false ends the run. Picture
 * sizes and XML positions depend on each other, since a piece is placed by its centre.
 */
#include "room_pack.h"

#include <filesystem>
#include <fstream>
#include <string>

#include "apprentice_pack.h"
#include "canvas.h"
#include "palette.h"
#include "room_backdrop.h"
#include "room_furniture.h"
#include "shop_pack.h"
#include "tutorial_pack.h"

namespace makeassets {
namespace {

// Built from top to bottom when the program starts: the interior path is joined from the folder
// above it, so the two must stay in this order.
const std::string kLogRideFolder = "restaurants/log_ride/";
const std::string kLogRideInterior = kLogRideFolder + "interior/";

// The dish-of-the-day board: a chalkboard with a star, ringed by bulbs that are lit while the
// day's dish lasts.
bool Signs()
{
    // Both states share one drawing and differ only in colours and file name, so the board does
    // not jump when the room swaps them.
    for (const bool on : {true, false})
    {
        TCanvas c(120, 60);
        // Painted from back to front: ink edge, wooden frame, chalkboard, star. A later shape
        // covers an earlier one, so the order matters.
        c.RoundedBox(0, 0, 120, 60, 10, kInk);
        c.RoundedBox(4, 4, 116, 56, 7, on ? TRgba{160, 100, 55, 255} : TRgba{100, 80, 65, 255});
        c.RoundedBox(12, 11, 108, 49, 4, on ? TRgba{40, 70, 55, 255} : TRgba{45, 50, 50, 255});
        c.Star(60, 31, 16, 7, 5, on ? TRgba{250, 200, 60, 255} : TRgba{110, 110, 100, 255});
        // Seven columns (12, 28 and so on to 108) in two rows give 14 bulbs. Rows 7.5 and 52.5 are
        // the middles of the frame's strips, 4 to 11 and 49 to 56.
        for (float x = 12; x <= 108; x += 16)
            for (const float y : {7.5f, 52.5f})
                c.Disc(x, y, 2.5f, on ? TRgba{255, 240, 150, 255} : TRgba{90, 85, 80, 255});
        if (!c.Save(kLogRideInterior + (on ? "dish_of_the_day_on.png" : "dish_of_the_day_off.png")))
            return false;
    }
    // The closed sign: a red board hung on two ropes over the dining room; its words are the closed text.
    TCanvas closed(260, 120);
    // The ropes come first, so that the board, which starts at row 20, covers their lower ends at
    // row 24.
    closed.Line(40, 0, 70, 24, 3, kInk);
    closed.Line(220, 0, 190, 24, 3, kInk);
    // Four nested boxes, each inset from the last by 6, 8 and 4 pixels, leave an ink edge, a red
    // band and a cream line around the red field.
    closed.RoundedBox(0, 20, 260, 120, 16, kInk);
    closed.RoundedBox(6, 26, 254, 114, 12, {190, 40, 40, 255});
    closed.RoundedBox(14, 34, 246, 106, 8, {245, 235, 215, 255});
    closed.RoundedBox(18, 38, 242, 102, 6, {215, 60, 50, 255});
    for (const float x : {70.0f, 190.0f})
        closed.Disc(x, 26, 4, kGold);
    return closed.Save(kLogRideInterior + "closed_rest.png");
}

// Every piece the room reads, at its place in the log ride.
bool InteriorFile()
{
    // Positions follow from the sizes in room_layout.h. The wall is 170 high, so its centre is 85;
    // the floor is 598 high below it, so 170 + 299 = 469. The kitchen floor starts at row 170 +
    // 298 = 468, just where the 40 high counter, centred on 448, ends. A changed size needs its
    // centre worked out again here.
    std::ofstream file("config/log_ride/interior.xml");
    file << R"(<?xml version="1.0"?>
<!-- The log ride's room: each piece's centre and layer. The dining room takes the boards under
     the window, the guests' line and the entrance the left strip; the serving counter (250, what
     stands on it 260) closes the kitchen's concrete, where a row of stoves, the centre table and the
     granny's table stand against the counter (265 to 270) and the work tables (26) stand at the
     front. The wall's pieces hang on layer 6, over the flume's boats (scenery layer 5) seen through
     the window. -->
<interior>
  <wall pos_x="512" pos_y="85" layer="1"/>
  <floor pos_x="512" pos_y="469" layer="0"/>
  <greenbin pos_x="1000" pos_y="630" layer="28"/>
  <trashbin_over pos_x="940" pos_y="606" layer="45"/>
  <dish_of_the_day_on pos_x="430" pos_y="100" layer="6"/>
  <right_table_raw01 pos_x="690" pos_y="640" layer="26"/>
  <left_table_raw01 pos_x="320" pos_y="640" layer="26"/>
  <!-- The closed sign hangs down from the top of the wall on the right, its board over the band
       above the seated guests' bubbles: clear of the tables, the guests still to be served and
       cleared, the line and the kitchen. -->
  <closed_rest pos_x="740" pos_y="10" layer="900"/>
  <!-- The closed text's words stand 50 right of and 25 below its point (the text sprite draws its
       100 x 50 layout from the middle of its box): in the middle of the sign's board, which
       hangs 10 below the sign's centre. -->
  <closed_rest_text pos_x="690" pos_y="-5" layer="901"/>
  <counter1 pos_x="612" pos_y="448" layer="250"/>
  <floor_kitchen pos_x="612" pos_y="618" layer="2"/>
  <interior01_1 pos_x="570" pos_y="82" layer="6"/>
  <interior01_2 pos_x="570" pos_y="82" layer="6"/>
  <interior02_1 pos_x="720" pos_y="82" layer="6"/>
  <interior02_2 pos_x="720" pos_y="82" layer="6"/>
  <interior03_1 pos_x="900" pos_y="82" layer="6"/>
  <interior03_2 pos_x="900" pos_y="82" layer="6"/>
  <floor_decor pos_x="490" pos_y="320" layer="1"/>
  <food_holder_table01 pos_x="320" pos_y="408" layer="255"/>
  <food_holder_table02 pos_x="420" pos_y="408" layer="255"/>
  <center_table_w1 pos_x="700" pos_y="514" layer="265"/>
  <center_table_w2 pos_x="680" pos_y="514" layer="265"/>
  <mc_heart_keep pos_x="985" pos_y="408" layer="255"/>
  <customer_table01 pos_x="260" pos_y="300" layer="95"/>
  <customer_table02 pos_x="490" pos_y="300" layer="95"/>
  <customer_table03 pos_x="720" pos_y="300" layer="95"/>
  <!-- The shop's preview: the centre table under the primus, the second raw table and the
       grandma at her table. -->
  <center_table01 pos_x="700" pos_y="534" layer="264"/>
  <right_table_raw02 pos_x="690" pos_y="600" layer="25"/>
  <granny pos_x="920" pos_y="505" layer="267"/>
)" << ShopInteriorBorders()
         << "</interior>\n";
    return bool(file);
}

} // namespace

bool RoomPack()
{
    // These must exist before the first save, as opening an output stream does not create folders.
    // Folders that are already there are no error, so the pack can be written again.
    for (const char* folder : {"restaurants/log_ride/interior", "restaurants/log_ride/chairs",
                               "restaurants/log_ride/objects/food_holder_st", "config/log_ride"})
        std::filesystem::create_directories(folder);
    return RoomBackdrop(kLogRideInterior) &&
           RoomFurniture(kLogRideInterior, kLogRideFolder + "objects/food_holder_st/", kLogRideFolder + "chairs/") &&
           Signs() && InteriorFile() && ApprenticePack() && TutorialPack();
}

} // namespace makeassets
