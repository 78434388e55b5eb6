// The restaurant room's layout, the same in every world whose room has the log ride's shape: the
// wall across the top of the screen; the floor picture from under the wall to the bottom of the
// screen, so the kitchen never shows black where no kitchen floor is bought; and the kitchen's
// floor right of the entrance strip and below the serving counter, whose front hides the seam at
// row kKitchenTop.
#pragma once

namespace makeassets {

constexpr int kRoomWidth = 1024;
constexpr int kWallHeight = 170;
constexpr int kFloorHeight = 598;
constexpr float kKitchenLeft = 200, kKitchenTop = 298;
constexpr int kKitchenWidth = kRoomWidth - int(kKitchenLeft), kKitchenHeight = kFloorHeight - int(kKitchenTop);

} // namespace makeassets
