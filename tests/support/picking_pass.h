// The picking pass of the hit-test checks: the objects that take taps or drops in a frame, each
// drawn in a colour of its own (a number from 1) into an off-screen buffer of the screen's size,
// with the visible pixels of its sprites (at least half opaque in their picture files, where the
// renderer's quad puts them: moved, scaled, mirrored or turned) in the order the overlay draws
// them. A pixel holds the object drawn last there, as the player sees it:
// a check samples each object's pixels that no object drawn above it covers and taps there.
//
//   TPickingPass pass;
//   pass.Assign(table->GetChairSprite(), 1);        // the sprites of object 1, of object 2, ...
//   const auto kitchen = pass.AssignEach(level.GetObjects(), 2, PicturesOf);   // objects 2, 3, ...
//   pass.Draw(TSpriteHolder::GetInstance()->GetSprites());
//   for (const TPoint& point : pass.Samples(1, 12)) ...
//
// With PaintOthers the pass also measures what covers an object: every other sprite drawn over
// the screen paints a cover id of its own, and an object's footprint (its pixels as drawn alone)
// is kept, so a check can ask how much of the object other drawn things hide, and which:
//
//   pass.PaintOthers(true);
//   pass.Assign(stove->GetMainSprite(), 1);
//   pass.Draw(TSpriteHolder::GetInstance()->GetSprites());
//   pass.CoverRect(hintBox, "the hint box");                  // a window over the overlay
//   if (pass.CoveredShare(1) > 0.1f) ... pass.Covers(1) ...   // "ketta/stand (420 px)"
#pragma once

#include <map>
#include <set>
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
    // The objects that have pictures (pictures(object) gives their sprites, none for an object
    // that takes no tap) get one colour each, from first on; the list of them in colour order.
    template <class TObjects, class TPictures>
    auto AssignEach(const TObjects& objects, int first, TPictures pictures)
    {
        std::vector<typename TObjects::value_type> assigned;
        for (const auto& object : objects)
        {
            const std::vector<TSpritePtr> sprites = pictures(*object);
            if (sprites.empty())
                continue;
            for (const TSpritePtr& sprite : sprites)
                Assign(sprite, first + int(assigned.size()));
            assigned.push_back(object);
        }
        return assigned;
    }
    // Forgets every assignment, for a pass that paints another frame.
    void Clear() { mAssigned.clear(); }
    // Also paints every visible sprite assigned to no object, each sprite tree in a cover id of
    // its own (negative), where it hides what lies under it: drawn at least half opaque and not
    // added onto what lies under it. A picture the pass cannot read (a text's) covers its whole
    // quad. Off at the start.
    void PaintOthers(bool on) { mPaintOthers = on; }
    // Clears the buffer and draws the overlay's sprites (in layer order, children below layer 0
    // under their parent), the assigned ones in their object's colour; the others leave the
    // buffer as it is. A picture file that cannot be read fails the running test (its sprite is
    // drawn as a whole rectangle).
    void Draw(const std::vector<TSpritePtr>& overlay);

    // The object drawn at the pixel; 0 for none (and outside the screen).
    int At(int x, int y) const;
    // The colour (0xRRGGBB) of the picture's pixel that the object drawn there shows, before any
    // tint: what the pixel is a picture of, however dimmed. 0 where none is drawn.
    uint32_t ColourAt(int x, int y) const;
    int Count(int id) const;
    // Up to count of the object's pixels, spread evenly over them in reading order.
    std::vector<TPoint> Samples(int id, int count) const;
    // Every pixel of the object whose column and row are multiples of step, in reading order: a
    // sweep that no strip of it wider than the step escapes (a gap between two touch areas).
    std::vector<TPoint> Grid(int id, int step) const;

    // After a Draw that painted the others: a rectangle drawn over everything (a window over the
    // overlay, such as a hint box) covers what lies under it; its cover id.
    int CoverRect(const TRect& rect, const std::string& name);
    // The object's pixels as its sprites draw them, whether or not something drawn later covers
    // them.
    int Footprint(int id) const;
    // The share of the object's footprint that something else is drawn over (0 for an object not
    // drawn); what the ignored objects draw over it does not count.
    float CoveredShare(int id, const std::set<int>& ignored = {}) const;
    // The pixels of the object's footprint that the cover (an object id or a cover id) is drawn
    // over.
    int CoveredBy(int id, int cover) const;
    // The share of the object's footprint that the given objects (assigned ids) are drawn over:
    // how much of it these, and only these, hide.
    float CoveredShareBy(int id, const std::set<int>& covers) const;
    // What is drawn over the object, for a message: each cover's picture (or the object's name,
    // "object <id>" without one) and the pixels of the object it hides, the most first
    // ("ketta/stand.xml 420 px, object 3 35 px").
    std::string Covers(int id, const std::set<int>& ignored = {}, const std::map<int, std::string>& names = {}) const;

private:
    void DrawTree(TSprite& sprite, const TDrawSpec& parentSpec, int owner);
    void Paint(TSprite& sprite, const TDrawSpec& spec, int id);
    // What covers the object's footprint: pixels per cover, the ignored ones left out.
    std::map<int, int> CoverCounts(int id, const std::set<int>& ignored) const;
    // The pixels of the texture's picture file, read once for the run; null when unreadable.
    const TPictureColours* Picture(const std::string& textureName);

    std::vector<int> mIds;
    std::vector<uint32_t> mColours;                      // beside mIds
    std::unordered_map<int, std::vector<int>> mPixelsOf; // an object's pixel indices, in reading order
    std::unordered_map<const TSprite*, int> mAssigned;
    std::set<std::string> mUnread; // reported once a pass
    bool mPaintOthers = false;
    bool mAnyPainted = false;                               // an object's sprite is painted in this pass
    std::vector<std::string> mCoverNames;                   // of cover id -1, -2, ...
    std::unordered_map<int, std::vector<int>> mFootprintOf; // an object's painted pixel indices
};

} // namespace VT51::Testing
