// The pools of the visual effects that a level of either world runs: flying texts, notes, hearts,
// puffs, particles, flights, motions and quality marks. The level advances them every frame,
// waits for the flying ones before it ends and deletes what is left when it goes.
#pragma once

namespace level_effects {

// Every pool in the level's order: each live effect's update, then the deletion of those that
// asked to go.
void UpdateAll();
// Some effect the level waits for is still alive (motions, flying pictures and quality marks
// are not waited for).
bool AnyFlying();
// Deletes every live effect of every pool.
void DestroyAll();

} // namespace level_effects
