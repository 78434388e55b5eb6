// TPSTrashSt: the pirate-ship kitchen's trash bin. The heroine throws away what she carries:
// dirty dishes and burnt food first, and only when she carries none of those, what no order
// waits for (never food a guest or car is waiting for, which a second tap, say, would lose).
// Lost food costs score; the bin looks one step fuller per throw and, once full, empties itself
// with its "main" animation. A drop of water drips beside it all the time.
//
// The level builds the one bin from "trashbin" in "config/pirate_ship/o_trashbin.xml".
//
//   TPSTrashSt bin;
//   bin.AquireKettaItem(right, left, false);   // dirty plate gone, the dish kept
#pragma once

#include <array>
#include <functional>
#include <utility>

#include "ox/animatedsprite.h"
#include "pirateship/sim/gameobject.h"

class TPSTrashSt : public TPSGameObject
{
public:
    static constexpr const char* kFile = "config/pirate_ship/o_trashbin.xml";
    static constexpr const char* kBinTexture = "restaurants/pirate_ship/objects/trashbin/trashbin";
    static constexpr const char* kWaterTexture = "restaurants/pirate_ship/objects/trashbin/water_drop";
    static constexpr const char* kThrowSound = "audio/sfx/game/ketta_throw_out";

    TPSTrashSt();
    ~TPSTrashSt() override;

    int GetObjectID() const override { return kPsObjectTrashSt; }
    // Reads the bin's element and places it; a missing file or element leaves a bin at (0, 0),
    // with a debug line.
    void Init() override;
    // What of her hands' codes no order waits for, each once (0: none), asked at every throw;
    // without it (a bin of its own) both hands go when nothing dirty or burnt does.
    void SetUnwantedSource(std::function<std::array<int, 2>()> source) { mUnwanted = std::move(source); }
    // While locked, the bin still takes what no order waits for when let: a lesson that holds the
    // bin lets it, so a step that waits for empty hands can end.
    void LetTakeWhileLocked(bool let) { mTakesWhileLocked = let; }
    // While locked only when it takes something from her hands; the bin's touch area, or a
    // picture drawn beside it that is a bin too.
    bool HitTest(const VT51::TPoint& point, const VT51::TDrawSpec& spec) override;
    // A picture of the room that a player takes for part of the bin (the recycling bin beside
    // it): a tap on it is a tap on the bin. Not owned; null for none.
    void SetBesidePicture(VT51::TSpritePtr picture) { mBeside = std::move(picture); }
    // The bin on the layer, its check marks too; the drop keeps its own layer.
    void SetLayer(int layer) override;
    // The argument is not looked at: the bin shows one step fuller, a full one empties; true.
    bool SetItem(TPSItemInfo item) override;
    // Moves the bin; the drop stays where Init put it.
    void SetPosition(const VT51::TVec2& position) override;
    // Empties the dirty dishes and burnt food in the hands, else the hands that hold what no
    // order waits for; false when nothing was emptied. A trial changes the hands the same way but
    // throws nothing and costs nothing.
    bool AquireKettaItem(TPSItemInfo& first, TPSItemInfo& second, bool trial) override;
    void SetTint(VT51::TColor tint) override;
    void DrawTouchAreas() override;

    // Whether a code is thrown away before anything else: dirty dishes and burnt food.
    static bool FirstChanceDrop(int code);

    const VT51::TAnimatedSpritePtr& GetBinSprite() const { return mBin; }
    const VT51::TAnimatedSpritePtr& GetWaterSprite() const { return mWater; }

private:
    VT51::TAnimatedSpritePtr mBin;
    VT51::TAnimatedSpritePtr mWater;
    TBounds mTouchArea;
    VT51::TSpritePtr mBeside;
    // The codes of the two hands that may go when nothing dirty or burnt does.
    std::array<int, 2> Unwanted(const TPSItemInfo& first, const TPSItemInfo& second) const;

    std::function<std::array<int, 2>()> mUnwanted;
    bool mTakesWhileLocked = false;
};
