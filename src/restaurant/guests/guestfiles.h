// The configuration files, pictures and sprite layers the restaurant's guest classes share: the
// walk-in guest and the car guest read the same guest file and wear the same steam and hearts;
// the car, its bubble and the car window read the window file; the parties and the waiting line
// read the line file.
#pragma once

#include "ox/str.h"

namespace guestfiles {

inline constexpr const char* kCustomersFile = "config/{world}/c_customers.xml";
inline constexpr const char* kQueueFile = "config/{world}/c_customers_queue.xml";
inline constexpr const char* kCarWindowFile = "config/{world}/c_car_window.xml";
inline constexpr const char* kCarWindowElement = "c_car_window";
inline constexpr const char* kBlinkCurves = "config/curves/fx_blink.xml";
inline constexpr const char* kSteamPicture = "customers/ear_steam";
inline constexpr const char* kMoodPicture = "customers/mood";

// A guest's mask and its mood hearts lie this far above its body.
inline constexpr int kMaskLayer = 1;
inline constexpr int kMoodLayer = 2;

// The picture folder of a guest kind: "customers/01/" for kind 0, "customers/10/" for kind 9.
inline VT51::str PictureFolder(int kind)
{
    return VT51::str::getFormatted(kind + 1 <= 9 ? "customers/0%d/" : "customers/%d/", kind + 1);
}

} // namespace guestfiles
