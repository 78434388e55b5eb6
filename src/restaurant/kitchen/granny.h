// TLRGranny: the burner cook of the log ride and the gold mine. For each order she prepares the
// product at her table, waits for a free burner, carries it there, installs it, starts the burner
// and walks back. A tap on a burner's quality button sends her on a quality trip to that burner,
// which freezes her work until she is back. Buttons tapped while a trip runs are answered in tap
// order, from burner to burner, before she walks back; each burner keeps asking while she is on
// her way to it, and a trip to a burner whose dish has gone meanwhile is refused with the sign
// where its button was.
//
//   work:    0 idle, 1 preparing ("cooking_time"), 2 waiting for a burner, 3 carrying,
//            4 installing ("install_time"), 5 returning; 6 until Init.
//   quality: 0 no trip, 1 walking there, 2 working there ("quality_time"), 3 walking back.
//
// Level element: "primus" children ("file": the burner's file, whose child "level<n>" for the
// burner level is the burner's level element; "offset").
#pragma once

#include "restaurant/kitchen/grannycook.h"
#include "restaurant/kitchen/primus.h"

class TLRGranny : public TLRGrannyCook
{
public:
    // The burner level selects the burners' element.
    explicit TLRGranny(unsigned burnerLevel);

    eObjectID GetObjectID() const override { return kObjGranny; }
    void Init(const VT51::TiXmlElement* level, const VT51::TiXmlElement* root) override;
    // The quality trip while one runs, else the work.
    void Update(float seconds) override;
    // Products of her buttons only while she is idle with a burner free; never queued ones.
    void FilterProducts(TLROrder& order) const override;

    // A burner's button: the trip to that burner, now or after the trips tapped before it.
    void OnPrimusButton(TLRButton* button);
    // The first burner, in file order, that is empty and not working.
    TLRPrimus* GetFreePrimus() const;
    // With restore only the state's look (and sound) is applied again.
    void SetWorkState(int state, bool restore);
    void SetQualityState(int state);
    void UpdateWork(float seconds);
    void UpdateQuality(float seconds);

    int GetWorkState() const { return mWorkState; }
    int GetQualityState() const { return mQualityState; }
    TLRPrimus* GetTargetPrimus() const { return mTarget; }
    TLRPrimus* GetQualityPrimus() const { return mQualityTarget; }
    // The burners whose trips wait for the running one, in tap order.
    const std::vector<TLRPrimus*>& GetQueuedTrips() const { return mQueuedTrips; }
    TLRPrimus* GetPrimus(size_t index) const { return static_cast<TLRPrimus*>(mSlots[index].object); }

protected:
    void AppendSlotChildren(TLRObject* slot, std::list<TLRObject*>& objects) override;

private:
    static bool IsFree(const TLRPrimus* primus) { return primus->IsEmpty() && !primus->IsWork(); }
    void ApplyWorkLook(int state);
    // Her work at the trip's burner is done: its dish turns quality (or, gone, the trip is
    // refused); then on to the next queued burner, else back to her table.
    void EndQualityWork();

    int mWorkState = 6;
    int mQualityState = 0;
    TLRPrimus* mTarget = nullptr;
    TLRPrimus* mQualityTarget = nullptr;
    std::vector<TLRPrimus*> mQueuedTrips;
    TTimeInterval mQuality;
};
