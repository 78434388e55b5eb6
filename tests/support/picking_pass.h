// The picking pass of the hit-test checks: the objects that take taps or drops in a frame, each
// drawn in a colour of its own (a number from 1) into an off-screen buffer of the screen's size,
// with the visible pixels of its sprites (at least half opaque in their picture files) in the
// order the overlay draws them. A pixel holds the object drawn last there, as the player sees it:
// a check samples each object's pixels that no object drawn above it covers and taps there.
//
//   TPickingPass pass;
//   pass.Assign(table->GetChairSprite(), 1);        // the sprites of object 1, of object 2, ...
//   pass.Draw(TSpriteHolder::GetInstance()->GetSprites());
//   for (const TPoint& point : pass.Samples(1, 12)) ...
#pragma once

#include <map>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "ox/rect.h"
#include "ox/sprite.h"

namespace VT51::Testing {

class TPictureColours;

class TPickingPass
{
public:
    static constexpr int kWidth = 1024;
    static constexpr int kHeight = 768;

    TPickingPass();
    ~TPickingPass();

    // The sprite draws object id's colour (its children are the sprite's too unless assigned
    // themselves). A null sprite is ignored.
    void Assign(const TSpritePtr& sprite, int id);
    // Clears the buffer and draws the overlay's sprites (in layer order, children below layer 0
    // under their parent), the assigned ones in their object's colour; the others leave the
    // buffer as it is.
    void Draw(const std::vector<TSpritePtr>& overlay);

    // The object drawn at the pixel; 0 for none (and outside the screen).
    int At(int x, int y) const;
    int Count(int id) const;
    // Up to count of the object's pixels, spread evenly over them in reading order.
    std::vector<TPoint> Samples(int id, int count) const;
    // The picture files that could not be read: their sprites were drawn as whole rectangles.
    const std::vector<std::string>& Unread() const { return mUnread; }

private:
    void DrawTree(TSprite& sprite, const TDrawSpec& parentSpec, int owner);
    void Paint(TSprite& sprite, const TDrawSpec& spec, int id);
    // The picture file's pixels, read once; null when unreadable.
    const TPictureColours* Picture(const std::string& file);

    std::vector<int> mIds;
    std::unordered_map<const TSprite*, int> mAssigned;
    std::map<std::string, std::unique_ptr<TPictureColours>> mPictures;
    std::vector<std::string> mUnread;
};

} // namespace VT51::Testing
