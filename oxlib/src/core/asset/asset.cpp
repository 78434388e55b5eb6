/*
 * Starts the loading of an asset through the manager, or on the calling thread when it is wanted
 * now and no manager or owning pointer exists.
 */
#include "ox/asset.h"

#include "core/asset/process_asset.h"
#include "ox/assetmanager.h"
#include "ox/oxos.h"
#include "ox/str.h"
#include "ox/strformat.h"

namespace VT51 {

int32_t ProcessAsset(TAsset& asset)
{
    if (asset.Process())
        return TAsset::kLoaded;
    // An asset that set itself to kLoaded counts as loaded even though Process returned false.
    return asset.GetStatus() == TAsset::kLoaded ? TAsset::kLoaded : TAsset::kFailed;
}

void TAsset::QueueToLoad(bool now)
{
    SetStatus(kNotLoaded);
    // Null for an asset on the stack or still in its constructor.
    TAssetPtr self = weak_from_this().lock();
    if (!self)
    {
        if (now)
            SetStatus(ProcessAsset(*this));
        else
            oxWriteDbg(str::getFormatted(
                "TAsset::QueueToLoad: a %s that no shared pointer owns cannot be queued; it loads on first use.",
                str(GetTypeName())));
        return;
    }
    if (TAssetManager* manager = TAssetManager::GetInstance())
        manager->QueueToLoad(self, now);
    else if (now)
        SetStatus(ProcessAsset(*this));
}

void TAsset::InternalLoadNow()
{
    QueueToLoad(true);
}

} // namespace VT51
