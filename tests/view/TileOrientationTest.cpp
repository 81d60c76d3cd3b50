// The orientation the board view gives a tile of each rotation.

#include <gtest/gtest.h>

#include "base/ArgumentOutOfRange.h"
#include "view/TileOrientation.h"

namespace nt {
namespace {

using R = TileRotation;

TEST(TileOrientation, QuaternionsTurnCounterClockwise) {
    const Quaternion identity = ToQuaternion(R::Angle0);
    EXPECT_FLOAT_EQ(identity.w, 1.0f);
    EXPECT_FLOAT_EQ(identity.z, 0.0f);
    // Euler(-90) and a 270 degree turn can come out as q and -q, with half angles of -45 and 135
    // degrees, so comparing components could fail for the same orientation.
    EXPECT_TRUE(
        Quaternion::SameOrientation(ToQuaternion(R::Angle270), Quaternion::Euler(0, 0, -90)));
    EXPECT_NEAR(ToQuaternion(R::Angle90).AngleZDegrees(), 90.0f, 1e-3f);
    for (int value : {4, -1}) {
        try {
            ToQuaternion(static_cast<R>(value));
            // Does not leave the test, so -1 is still tried after 4 fails.
            ADD_FAILURE() << "no failure for " << value;
        } catch (const ArgumentOutOfRange& e) {
            EXPECT_EQ(e.ParamName(), "");
            EXPECT_EQ(e.ActualValue(), value);
        }
    }
}

}  // namespace
}  // namespace nt
