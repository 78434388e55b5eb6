/*
 * Keeps the row of seats and links each seated guest with the guests directly before and after,
 * reading the seats afresh at each call.
 */
#include "restaurant/guests/placeholder.h"

#include "restaurant/guests/customer.h"
#include "restaurant/guests/customerplace.h"

TLRPlaceHolder* TLRPlaceHolder::mInstance = nullptr;

void TLRPlaceHolder::Create()
{
    delete mInstance;
    mInstance = new TLRPlaceHolder();
}

void TLRPlaceHolder::Delete()
{
    // The destructor resets mInstance to null, so a repeated call deletes nothing.
    delete mInstance;
}

TLRPlaceHolder::~TLRPlaceHolder()
{
    if (mInstance == this)
        mInstance = nullptr;
}

namespace {

// The seat's guest while it is still there.
TLRCustomer* Present(const TLRCustomerPlace* place)
{
    TLRCustomer* customer = place->GetCustomer();
    return customer && !customer->HasLeftSeat() ? customer : nullptr;
}

} // namespace

void TLRPlaceHolder::UpdateCustomerLinks()
{
    const size_t count = mPlaces.size();
    for (size_t i = 0; i < count; ++i)
    {
        TLRCustomer* customer = mPlaces[i]->GetCustomer();
        if (!customer)
            continue;
        const bool gone = customer->HasLeftSeat();
        // A leaving guest loses both links; the i == 0 test also keeps i - 1 from wrapping round.
        customer->SetNeighbourUp(gone || i == 0 ? nullptr : Present(mPlaces[i - 1]));
        customer->SetNeighbourDown(gone || i + 1 == count ? nullptr : Present(mPlaces[i + 1]));
    }
}
