// Model-file fixtures for the tests: the record builders (record_builders.h) and small float
// comparisons for the geometry tests.
#pragma once

#include "record_builders.h"

#include <gtest/gtest.h>

#include <cmath>

namespace VT51::test {

// Compares vectors component by component with an absolute tolerance and, on failure, returns a
// message showing both vectors in full. Vec3Near and Vec4Near stop at the first component that is
// too far off.
inline ::testing::AssertionResult Vec3Near(const TVec3& actual, const TVec3& expected, float tolerance = 1e-5f)
{
    // The negated <= makes a NaN component fail; a plain > would be false for NaN and let it pass.
    for (int i = 0; i < 3; ++i)
        if (!(std::fabs(actual[i] - expected[i]) <= tolerance))
            return ::testing::AssertionFailure()
                   << "(" << actual.x << ", " << actual.y << ", " << actual.z << ") expected (" << expected.x << ", "
                   << expected.y << ", " << expected.z << ")";
    return ::testing::AssertionSuccess();
}

// The w component is held to the same tolerance, with no division by it.
inline ::testing::AssertionResult Vec4Near(const TVec4& actual, const TVec4& expected, float tolerance = 1e-5f)
{
    for (int i = 0; i < 4; ++i)
        if (!(std::fabs(actual[i] - expected[i]) <= tolerance))
            return ::testing::AssertionFailure()
                   << "(" << actual.x << ", " << actual.y << ", " << actual.z << ", " << actual.w << ") expected ("
                   << expected.x << ", " << expected.y << ", " << expected.z << ", " << expected.w << ")";
    return ::testing::AssertionSuccess();
}

} // namespace VT51::test
