// The apprentice's pictures: a boy in a blue shirt and a yellow cap, standing and running in
// three directions, with his one hand empty or held out for a dish; the sound of his leaving.
#pragma once

namespace makeassets {

// Writes the pack below the current folder (the asset folder); false when a file fails.
bool ApprenticePack();

} // namespace makeassets
