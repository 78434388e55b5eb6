// TLRStation: a kitchen object that holds one product and turns a raw product into a finished
// one over a work time: the heroine puts a raw product on it, it works with a progress bar, an
// animation ("empty", "work", "ready" of its animated texture) and sounds, then holds the product
// until she takes it. It may mark the product as quality for a while; with autorun it starts by
// itself whenever it is empty. The coffee machine is a plain station; stoves, burners, the drink
// station and the meat chopper derive from it.
//
// Object file keys of its level element: "texture", "name", "autorun", "work" children (raw,
// product, time; they stand together), "quality", "quality_off", "quality_decrease_time",
// "quality_layer", "work_sound", "ready_sound", "texture_progress", "texture_progress_pos".
#pragma once

#include <set>
#include <vector>

#include "ox/animatedsprite.h"
#include "ox/str.h"
#include "restaurant/kitchen/blink.h"
#include "restaurant/kitchen/object.h"
#include "toolkit/quality.h"
#include "toolkit/spriteholder.h"

class TLRStation : public TLRObject, public TGraphSyncObject
{
public:
    // One line of the work table.
    struct TWork
    {
        eProduct raw = kProductNone; // kProductNone: the work starts from nothing
        eProduct product = kProductNone;
        float time = 0.0f;
    };

    // Quality this close to its end pulses.
    static constexpr float kQualityPulseTime = 5.0f;

    TLRStation();
    ~TLRStation() override;

    // Never while locked; its touch area, and wherever its picture is drawn past it.
    bool HitTest(const VT51::TPoint& point) override;

    eObjectID GetObjectID() const override { return kObjStation; }
    bool IsObjectID(eObjectID id) const override { return id == kObjStation; }
    void Init(const VT51::TiXmlElement* level, const VT51::TiXmlElement* root) override;
    void Update(float seconds) override;
    void SetLayer(int layer) override;
    void SetPosition(const VT51::TVec2& position) override;
    // The main picture only.
    void SetTint(const VT51::TColor& color) override;

    // A line takes this raw product (kProductNone counts).
    virtual bool IsRawType(eProduct raw) const;
    virtual bool IsProductType(eProduct product) const;
    const VT51::str& GetName() const override { return mName; }
    // The raw product of the first line making the product, else kProductNone.
    virtual eProduct WhatNeed(eProduct product) const;
    // The product of the first line taking the raw product, else kProductNone.
    virtual eProduct WhatCook(eProduct raw) const;
    virtual eProduct GetProductType() const { return mCurrent; }
    virtual bool IsEmpty() const { return mCurrent == kProductNone; }
    virtual bool IsWork() const { return mWorking; }
    virtual bool IsQuality() const { return mQuality; }
    // Shows or hides the marker to match; with quality enabled the quality time starts anew.
    virtual void SetQuality(bool quality);
    // Empties the station and answers what it held; callers take only from an idle station.
    virtual eProduct Take();
    // Starts the first line taking the raw product; nothing happens when none does.
    virtual void Run(eProduct raw);
    // Ends the running work: the line's product, "ready", its sound, quality when enabled.
    virtual void Complete();
    virtual void SetCurProduct(eProduct product) { mCurrent = product; }
    // The highlight shows the main picture's frame.
    void GraphicsSync() override;
    // Plays the timeline on the main picture and its highlight from frame 0.
    virtual void PlayAnim(const VT51::str& name);

    // The sprite takes the blink's alpha and shows exactly while highlighted.
    void Highlight(const VT51::TSpritePtr& sprite);
    // The progress bar at the work's progress.
    void UpdateProgress();
    // Adds the raw and finished products of every line (kProductNone for a line from nothing).
    void GetWorkProducts(std::set<eProduct>& products) const;
    // Elapsed over work time; 1 for a work time of 0.
    float GetWorkProgress() const;

    const std::vector<TWork>& GetWorkTable() const { return mWorkTable; }
    bool IsAutorun() const { return mAutorun; }
    float GetQualityTimeLeft() const { return mQualityTimeLeft; }
    TFxQuality* GetQualityMark() const { return mQualityMark.get(); }
    const VT51::TAnimatedSpritePtr& GetMainSprite() const { return mMain; }
    const VT51::TAnimatedSpritePtr& GetHighlightSprite() const { return mHighlight; }
    const VT51::TSpritePtr& GetProgressSprite() const { return mProgress; }

protected:
    const TWork* FindRaw(eProduct raw) const;

    VT51::str mName;
    TLRBlink mBlink;
    VT51::TAnimatedSpritePtr mMain;
    VT51::TAnimatedSpritePtr mHighlight;
    bool mAutorun = false;
    bool mQualityEnabled = false;
    bool mWorking = false;
    float mWorkTime = 0.0f;
    float mElapsed = 0.0f;
    eProduct mCurrent = kProductNone;
    std::vector<TWork> mWorkTable;
    bool mQuality = false;
    float mQualityTimeLeft = 0.0f;
    float mQualityDecreaseTime = 0.0f;
    VT51::TVec2 mQualityOffset;
    int mQualityLayer = 0;
    TFxQualityMark mQualityMark;
    VT51::TSpritePtr mProgress;
    VT51::str mWorkSound;
    VT51::str mReadySound;
};
