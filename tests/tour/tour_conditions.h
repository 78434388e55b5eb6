// The tour's own feed conditions (registered under the owner "tour"), for feeds that walk the
// game's screens rather than play a level:
//     menu start          the main menu plays its start scene (its buttons still waiting)
//     menu main           the main menu plays its main scene, the start loader gone
//     panel <name>        the level panel of that name is on top and has come in
//     level <n>           level n is the current level and its screen (either world's) holds it built
//     screen <name>       a window of that name is in the top modal window, shown or not
//     gone <name>         no modal window holds a window of that name
// and the named point
//     @thumb_<slider>     the centre of the thumb of the slider of that name on the top screen.
// A program that plays the tour's feeds (the tour, the benchmarks) registers them first.
#pragma once

#include <filesystem>
#include <string>

namespace VT51::Testing {

void RegisterTourFeedConditions();

// The tour's feed file of that name (tests/tour/feeds/<name>).
std::filesystem::path TourFeed(const std::string& name);

} // namespace VT51::Testing
