// The pieces of a shop room backdrop: sprites placed by the children of an interior file, each
// shown when its condition holds, some dimmed with the rest of the preview and some (the borders
// that frame the preview) always at full colour. The room adds them to the overlay in table
// order, so pieces on one layer draw in that order, and takes them out when it goes.
#pragma once

#include <vector>

#include "ox/color.h"
#include "ox/sprite.h"

class TSHRoomPieces
{
public:
    enum eShow
    {
        kShowAlways,
        kShowOnePlace,    // the next level's record has no "upgvegetplace" (nextlevelrecord.h)
        kShowTwoPlaces,   // ... has it
        kShowFreshBox,    // ... has "upgmcfreshbox" at 1
        kShowGuestTable1, // the next level has more than 0 places
        kShowGuestTable2, // ... more than 2
        kShowGuestTable3, // ... more than 4
    };

    struct TPiece
    {
        const char* element; // child of "interior" that places it
        const char* texture; // "{world}" replaced when fetched
        eShow show;
        bool tinted;
    };

    TSHRoomPieces() = default;
    ~TSHRoomPieces() { Clear(); }
    TSHRoomPieces(const TSHRoomPieces&) = delete;
    TSHRoomPieces& operator=(const TSHRoomPieces&) = delete;

    // Builds a sprite for each piece (after taking out those built before) and adds them all to
    // the overlay in order. A piece whose condition fails, or whose element is missing, keeps no
    // texture and draws nothing; the guest tables are placed by their elements all the same.
    void Build(const char* interiorFile, const char* room, const TPiece* pieces, int count);
    // Takes every piece out of the overlay (when it still exists) and lets it go.
    void Clear();
    // The tinted pieces take the colour; the others keep theirs.
    void SetTint(const VT51::TColor& tint);

    // For tests: the sprite of the element (null when the room has none).
    VT51::TSpritePtr Find(const char* element) const;
    int Count() const { return int(mPieces.size()); }

private:
    struct TBuilt
    {
        const char* element;
        VT51::TSpritePtr sprite;
        bool tinted;
    };
    std::vector<TBuilt> mPieces;
};
