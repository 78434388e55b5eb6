/*
 * Keeps the tables in the order they were added and works out from it who sits next to whom.
 * UpdateCustomerLinks overwrites both links of each seated guest from the states at that moment,
 * so it has to run again after a guest sits down or changes state.
 */
#include "pirateship/sim/tablelist.h"

#include "pirateship/sim/customer.h"
#include "pirateship/sim/table.h"

TPSPlaceHolder* TPSPlaceHolder::mInstance = nullptr;

namespace {

constexpr size_t kTablesPerLevel = 6;

// A range check: the leaving states must stay contiguous in the enum, from kStateLeavingHappy up
// to kStateGone.
bool IsLeaving(const TPSCustomer* customer)
{
    const int state = customer->GetState();
    return state >= TPSCustomer::kStateLeavingHappy && state <= TPSCustomer::kStateGone;
}

// The guest at the table that counts as a neighbour: seated there and not leaving.
TPSCustomer* Neighbour(const TPSCustomerPlace* place)
{
    TPSCustomer* customer = place ? place->GetCustomer() : nullptr;
    return customer && !IsLeaving(customer) ? customer : nullptr;
}

} // namespace

TPSPlaceHolder* TPSPlaceHolder::Create()
{
    mInstance = new TPSPlaceHolder();
    return mInstance;
}

void TPSPlaceHolder::Destroy()
{
    delete mInstance;
    mInstance = nullptr;
}

TPSPlaceHolder::TPSPlaceHolder()
{
    mPlaces.reserve(kTablesPerLevel);
}

TPSPlaceHolder::~TPSPlaceHolder()
{
    // A list that Create has already replaced must not clear the pointer to its successor.
    if (mInstance == this)
        mInstance = nullptr;
}

void TPSPlaceHolder::UpdateCustomerLinks()
{
    for (size_t i = 0; i < mPlaces.size(); ++i)
    {
        TPSCustomer* customer = mPlaces[i]->GetCustomer();
        if (!customer)
            continue;
        const bool leaving = IsLeaving(customer);
        // Free tables are not skipped: with guests only at the first and third of three tables,
        // both get null links.
        customer->SetNeighbourUp(leaving || i == 0 ? nullptr : Neighbour(mPlaces[i - 1]));
        customer->SetNeighbourDown(leaving || i + 1 == mPlaces.size() ? nullptr : Neighbour(mPlaces[i + 1]));
    }
}
