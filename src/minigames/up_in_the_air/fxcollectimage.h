// TVLUaFxCollectImage: a tapped product's picture, with its shadow, flying to the product's slot
// on the recipe ticket (1200 pixels a second, bowed, spinning). It lives in its pool,
// TStorage<TVLUaFxCollectImage, 0>, which the level updates, empties and waits for; it runs on
// the game clock.
//
// On arrival it reports its product number to the status panel through "ua_mg_collected_product".
// The key holds one number: a flight that lands while the panel has not taken the last one yet
// waits in a queue, which the level hands on one number a frame (DeliverLanded). A flight
// destroyed before it arrives (the level ends or is replayed) reports nothing.
#pragma once

#include "minigames/framework/flightmotion.h"
#include "ox/sprite.h"
#include "ox/str.h"
#include "ox/vectors.h"

class TVLUaFxCollectImage
{
public:
    TVLUaFxCollectImage(int product, const VT51::str& texture, const VT51::TVec2& from, const VT51::TVec2& to,
                        float startScale, float endScale, float delay);
    virtual ~TVLUaFxCollectImage();
    TVLUaFxCollectImage(const TVLUaFxCollectImage&) = delete;
    TVLUaFxCollectImage& operator=(const TVLUaFxCollectImage&) = delete;

    virtual void Update();

    // Hands the oldest waiting product number to "ua_mg_collected_product" once the panel has
    // taken the last (the key reads 0).
    static void DeliverLanded();
    // No landed product waits for the panel.
    static bool NoneWaiting();
    // Forgets the waiting numbers (a new level starts).
    static void ClearLanded();

    int GetProduct() const { return mProduct; }
    const TVLMgFlightMotion& GetFlight() const { return mFlight; }
    const VT51::TSpritePtr& GetSprite() const { return mImage; }
    const VT51::TSpritePtr& GetShadow() const { return mShadow; }

private:
    void UpdateDrawspec();

    VT51::TSpritePtr mImage;
    VT51::TSpritePtr mShadow;
    int mProduct;
    TVLMgFlightMotion mFlight;
};
