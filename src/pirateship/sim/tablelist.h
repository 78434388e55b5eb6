// TPSPlaceHolder: the level's guest tables in the level's order. Whenever a guest's state changes
// or a party sits down, it tells every seated guest who sits at the tables before and after it
// (celebrities and noisy guests act on those neighbours). One per level: the level creates it
// while it is built and deletes it in its destructor; the tables are not owned.
//
//   TPSPlaceHolder::Create();
//   for (TPSCustomerPlace* table : tables) TPSPlaceHolder::GetInstance()->AddPlace(table);
//   TPSPlaceHolder::GetInstance()->UpdateCustomerLinks();
#pragma once

#include <vector>

class TPSCustomerPlace;

class TPSPlaceHolder
{
public:
    // Makes a new, empty list the instance. An earlier one is not deleted: the level deletes it
    // first (Destroy).
    static TPSPlaceHolder* Create();
    static TPSPlaceHolder* GetInstance() { return mInstance; }
    // Deletes the instance, if any.
    static void Destroy();

    TPSPlaceHolder();
    ~TPSPlaceHolder();
    TPSPlaceHolder(const TPSPlaceHolder&) = delete;
    TPSPlaceHolder& operator=(const TPSPlaceHolder&) = delete;

    void AddPlace(TPSCustomerPlace* place) { mPlaces.push_back(place); }
    // Each seated guest's upper neighbour is the guest at the table before, its lower one the
    // guest at the table after; a free table, a missing one and a guest leaving or gone (26 to
    // 29) count as none, and a leaving or gone guest has no neighbours itself.
    void UpdateCustomerLinks();
    const std::vector<TPSCustomerPlace*>& GetPlaces() const { return mPlaces; }

    static TPSPlaceHolder* mInstance;

private:
    std::vector<TPSCustomerPlace*> mPlaces;
};
