// The world's shop file, which the upgrade list, its buttons and the room objects all read:
// "config/{world}/shop_expert.xml" in the expert mode, else "config/{world}/shop.xml".
//
//   <shop max_num_buttons_in_list="5" first_button_pos_x="120" ... >
//     <button_bbox x1="-40" y1="-40" x2="40" y2="-40" .../>
//     <jukebox cost="500" hint_label="sh_hint_jukebox" pos_x="700" pos_y="300" layer="20"/>
//   </shop>
#pragma once

#include "ox/xml.h"

namespace shop_file {

// The file of the current game mode.
const char* Path();
// Its "shop" element; null, with a debug line naming the reader, without the file or element.
const VT51::TiXmlElement* ShopElement(const char* reader);
// The upgrade's element (its catalogue XML tag) under "shop"; null, with a debug line, when
// missing: its values then read as 0.
const VT51::TiXmlElement* UpgradeElement(int id, const char* reader);

} // namespace shop_file
