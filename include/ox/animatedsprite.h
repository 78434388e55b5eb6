// TAnimatedSprite: a sprite that shows one frame of an animated texture and plays the
// texture's named timelines on a clock.
//
//   auto hero = TAnimatedSprite::Create(2);
//   hero->SetTexture(TAnimatedTexture::Get("anims/hero", true));
//   hero->SetClock(gameClock);        // pausing the game clock freezes the animation
//   hero->Play("walk");
//   ...
//   if (!hero->IsPlaying(0)) ...      // a one-shot timeline has finished
//
// The timeline advances only when the sprite is drawn (also while the sprite itself is hidden
// under a drawn parent); the clock runs on meanwhile, so the next draw catches up (by at most
// 200 ms). Several sprites may share one animated texture: each sets the texture's current
// frame to its own right before it draws, measures or hit-tests. Main thread only.
#pragma once

#include "ox/animatedtexture.h"
#include "ox/animation2d.h"
#include "ox/clock.h"
#include "ox/sprite.h"

#include <memory>

namespace VT51 {

class TAnimatedSprite;
using TAnimatedSpritePtr = std::shared_ptr<TAnimatedSprite>;

class TAnimatedSprite : public TSprite
{
    OX_CLASS(TAnimatedSprite, TSprite)

    // A new animated sprite on the layer, without texture, timeline or clock.
    static TAnimatedSpritePtr Create(int layer);

    explicit TAnimatedSprite(int layer) : TSprite(layer) {}
    ~TAnimatedSprite() override;

    // Shows the texture at frame 0; an animated texture's timelines can then be played. The
    // timeline being played goes on.
    void SetTexture(const TTexturePtr& texture) override;
    const TAnimatedTexturePtr& GetAnimatedTexture() const { return mAnimatedTexture; }
    // The clock timelines play on; moving a playing timeline to another clock rewinds it.
    void SetClock(const TClockPtr& clock);
    const TClockPtr& GetClock() const { return mClock; }

    // Plays the texture's timeline of that name from its start; a name the texture does not
    // have stops the sprite. Nothing happens without an animated texture.
    void Play(const str& name);
    // Plays the timeline from its start; an empty one stops the sprite.
    void Play(const T2dAnimationPtr& timeline);
    // Ends the timeline; the frame shown stays.
    void Stop();
    // True while the sprite's timeline plays (a hold counts), or, with depth above 0, while an
    // animated child (down to that depth) plays.
    bool IsPlaying(int depth);
    const T2dAnimationInstancePtr& GetInstance() const { return mInstance; }

    // Frames below -1 are ignored; others are kept, and shown when the texture has them.
    virtual void SetCurrentFrame(int frame);
    virtual int GetCurrentFrame() const { return mCurrentFrame; }
    // The animated texture's frame count, or 1.
    virtual int GetNumFrames();

    // TSprite
    void Draw(const TDrawSpec& parentSpec, int depth) override;
    TRect GetRect(const TDrawSpec& parentSpec, int depth) override;
    bool HitTest(const TPoint& point, const TDrawSpec& parentSpec, int ignored, int depth) override;

private:
    int mCurrentFrame = 0;
    TAnimatedTexturePtr mAnimatedTexture;
    T2dAnimationInstancePtr mInstance;
    TClockPtr mClock;
};

} // namespace VT51
