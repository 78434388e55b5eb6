// The effect pools that the stacker level runs: fly texts, flights (TFxFlyImage), trail copies,
// stars, time bonuses and the products' fall and fly images. The level advances them every
// frame, reports itself finished only when they are empty, and deletes what is left when it goes
// or is cut short: a bonus, star or flight left over would resume in the next run (a heart
// landing there would take its seconds off the new time bar).
//
//   every frame: stacker_fx::UpdateAll();
//   finished only when stacker_fx::AllGone()
//   destructor and cheat: stacker_fx::DestroyAll();
#pragma once

namespace stacker_fx {

// Every pool in the level's order (fly texts, flights, trail copies, stars, bonuses, fall
// images, fly images): each live effect's update, then the deletion of those that asked to go.
void UpdateAll();
// No effect of any of these pools is alive.
bool AllGone();
// Deletes every live effect of every pool; nothing of them is counted (a bonus takes its
// seconds off the bar only on arrival).
void DestroyAll();

} // namespace stacker_fx
