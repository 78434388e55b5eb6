// What a purchase raises in a level record, as one function that the purchase and the shop's
// preview of the bought thing share: the preview then builds what the level builds once the
// step is bought.
#pragma once

#include "progress/leveldata.h"

namespace purchase_record {

// Raises the record's values for one upgrade id (the decoration headers and unknown ids change
// nothing).
void Raise(TLevelData& record, int id);

} // namespace purchase_record
