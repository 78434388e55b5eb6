#include "ox/asset.h"

namespace VT51 {

void TAsset::InternalLoadNow()
{
    SetStatus(eNotLoaded);
    SetStatus(Process() ? eLoaded : eFailed);
}

} // namespace VT51
