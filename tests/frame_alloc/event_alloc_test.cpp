// Firing an event (a kitchen button pressed, its order passed on to the cook and the stove)
// calls every subscriber without touching the heap, whatever the number of subscribers.
#include <gtest/gtest.h>

#include "support/alloc_counter.h"
#include "toolkit/event.h"

namespace {

using VT51::test::TAllocationCount;

class TOrderCounter
{
public:
    void OnOrder(int product) { total += product; }
    int total = 0;
};

TEST(EventAllocations, FiringCallsEverySubscriberWithoutAllocating)
{
    for (int subscribers : {1, 2, 5})
    {
        TEvent1<void, int> ordered;
        TOrderCounter counter;
        for (int i = 0; i < subscribers; ++i)
            ordered.Subscribe(MakeDelegate(&counter, &TOrderCounter::OnOrder));
        size_t allocations = 0;
        {
            TAllocationCount count;
            for (int firing = 0; firing < 10; ++firing)
                ordered(3);
            allocations = count.Count();
        }
        EXPECT_EQ(allocations, 0u) << subscribers << " subscribers";
        EXPECT_EQ(counter.total, 30 * subscribers);
    }
}

} // namespace
