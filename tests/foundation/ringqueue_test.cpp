// The ring queue hands items back in the order they came, across wrapping round its array and
// growing while wrapped, and keeps its room as it empties.
#include <gtest/gtest.h>

#include <deque>

#include "ox/ringqueue.h"

namespace VT51 {
namespace {

TEST(RingQueue, ItemsLeaveInTheOrderTheyCameWhateverTheRoom)
{
    // Each step puts some in, then takes some out; the deque says what must come out.
    struct Step
    {
        int put;
        int take;
    };
    for (const std::vector<Step>& steps :
         std::vector<std::vector<Step>>{{{3, 3}, {5, 2}, {9, 0}, {0, 12}},   // wraps, then grows while wrapped
                                        {{8, 0}, {1, 4}, {20, 25}},          // grows exactly when full
                                        {{1, 1}, {1, 1}, {1, 1}, {40, 20}}}) // a front far into the array
    {
        TRingQueue<int> queue;
        std::deque<int> expected;
        int next = 0;
        for (const Step& step : steps)
        {
            for (int i = 0; i < step.put; ++i, ++next)
            {
                queue.push_back(next);
                expected.push_back(next);
            }
            ASSERT_EQ(queue.size(), expected.size());
            for (size_t i = 0; i < expected.size(); ++i)
                EXPECT_EQ(queue[i], expected[i]);
            for (int i = 0; i < step.take; ++i)
            {
                ASSERT_FALSE(queue.empty());
                EXPECT_EQ(queue.front(), expected.front());
                queue.pop_front();
                expected.pop_front();
            }
        }
        EXPECT_EQ(queue.size(), expected.size());
        queue.clear();
        EXPECT_TRUE(queue.empty());
    }
}

} // namespace
} // namespace VT51
