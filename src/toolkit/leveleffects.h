// The pools of the visual effects that a restaurant level of any world runs: flying texts,
// notes, hearts, puffs, particles, flights, motions and quality marks. The level advances them
// every frame, waits for the floating ones before its shift ends and deletes what is left when
// it goes.
//
//   every frame: level_effects::UpdateAll();
//   shift over only when !level_effects::AnyFloating() (world 1) or !AnyFlying() (worlds 2-6)
#pragma once

namespace level_effects {

// Every pool in the levels' order: each live effect's update, then the deletion of those that
// asked to go.
void UpdateAll();
// Deletes the effects that asked to go, in every pool, advancing none: a scene that shows level
// objects but does not run their effects (the shop's still preview) calls it once it deleted
// some objects, whose quality marks then leave the overlay with them.
void RemoveLeaving();
// Some floating effect is still alive: a fly text, note, heart, evil note, noise, snowflake,
// star or particle (motions, flying pictures, flying plates and quality marks do not count).
bool AnyFloating();
// A floating effect or a flying plate is still alive.
bool AnyFlying();
// Deletes every live effect of every pool.
void DestroyAll();

} // namespace level_effects
