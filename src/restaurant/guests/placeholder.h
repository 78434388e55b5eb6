// TLRPlaceHolder: the level's seats in their numbered order. Whenever a guest leaves or a party
// sits down it tells every seated guest who sits on the seats before and after it (special
// guests disturb, delight and photograph those neighbours). One per level: the level creates it
// and deletes it; mInstance is null in between.
#pragma once

#include <vector>

class TLRCustomerPlace;

class TLRPlaceHolder
{
public:
    // A new holder in mInstance (the previous one, if any, is deleted).
    static void Create();
    static void Delete();
    static TLRPlaceHolder* mInstance;

    ~TLRPlaceHolder();

    void AddPlace(TLRCustomerPlace* place) { mPlaces.push_back(place); }
    // Neighbours along the whole row in seat order; a free seat, or a guest that is leaving or
    // gone, breaks the chain.
    void UpdateCustomerLinks();
    const std::vector<TLRCustomerPlace*>& GetPlaces() const { return mPlaces; }

private:
    TLRPlaceHolder() { mPlaces.reserve(6); }

    std::vector<TLRCustomerPlace*> mPlaces; // not owned
};
