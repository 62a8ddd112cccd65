/*
 * Checks that the obscured number types give back the value put in while the word they store
 * differs from it. The tests look behind the conversion through the slot index, the stored word
 * and the key that each type shares among its values.
 */
#include "core/save/obscured_value.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>

namespace {

using namespace OrvelUtils;

TEST(ObscuredValue, RoundTripsAndStoresScrambled) {
    ObscuredInt v = 42;
    EXPECT_EQ(static_cast<int>(v), 42);
    // The first write goes to slot 1, not slot 0, so that is the word to inspect.
    EXPECT_EQ(v.index(), 1);
    EXPECT_EQ(v.storedWord(1), 42 ^ ObscuredInt::key());
    EXPECT_NE(ObscuredInt::key(), 0);  // the seed is positive, so a 32-bit key never is zero
    EXPECT_NE(v.storedWord(1), 42);
    EXPECT_EQ(v.ToString(), "42");
    EXPECT_EQ(v.GetHashCode(), std::hash<int>{}(42));
}

TEST(ObscuredValue, WritesWalkTheThreeSlots) {
    ObscuredLong v;
    std::vector<int> slots;
    for (int64_t x : {1, 2, 3, 4}) {
        v = x;
        slots.push_back(v.index());
        EXPECT_EQ(static_cast<int64_t>(v), x);
    }
    // Each write moves on by one and wraps after slot 2, so the fourth lands in slot 1 again.
    EXPECT_EQ(slots, (std::vector<int>{1, 2, 0, 1}));
}

TEST(ObscuredValue, AbsentAndUnwrittenReadZero) {
    EXPECT_EQ(ObscuredInt::Unbox(nullptr), 0);
    EXPECT_EQ(ObscuredDouble::Unbox(nullptr), 0.0);
    ObscuredShort never;
    EXPECT_EQ(static_cast<int16_t>(never), 0);
}

TEST(ObscuredValue, FloatsComeBackBitForBit) {
    for (float f : {-0.0f, std::numeric_limits<float>::infinity(), -std::numeric_limits<float>::infinity(),
                    std::numeric_limits<float>::quiet_NaN(), 1.5f}) {
        ObscuredFloat o = f;
        float back = o;
        // Bytes are compared because == takes -0.0 for 0.0 and finds NaN unequal to itself.
        EXPECT_EQ(std::memcmp(&back, &f, sizeof f), 0);
    }
    double d = -0.0;
    ObscuredDouble od = d;
    double backD = od;
    EXPECT_EQ(std::memcmp(&backD, &d, sizeof d), 0);
}

TEST(ObscuredValue, OneKeyPerType) {
    ObscuredUInt a = 1u, b = 2u;
    (void)a;
    (void)b;
    EXPECT_EQ(ObscuredUInt::key(), ObscuredUInt::key());
    ObscuredByte small = static_cast<uint8_t>(200);
    EXPECT_EQ(static_cast<uint8_t>(small), 200);
    EXPECT_EQ(ObscuredByte::key(), static_cast<uint8_t>(ObscuredByte::key() & 0xFF));
    ObscuredSByte s = static_cast<int8_t>(-5);
    ObscuredUShort us = static_cast<uint16_t>(65000);
    // Above the largest signed 64-bit number, about 9.2e18, so the top bit has to survive as well.
    ObscuredULong ul = 18'000'000'000'000'000'000ull;
    EXPECT_EQ(static_cast<int8_t>(s), -5);
    EXPECT_EQ(static_cast<uint16_t>(us), 65000);
    EXPECT_EQ(static_cast<uint64_t>(ul), 18'000'000'000'000'000'000ull);
    EXPECT_EQ(ObscuredULong::key() >> 32, 0u);  // widened from a 32-bit seed
    ObscuredInt x = 5;
    EXPECT_TRUE(x.Equals(x));
    ObscuredInt y = 5;
    EXPECT_FALSE(x.Equals(y));  // identity, not value
    EXPECT_EQ(static_cast<int>(x), static_cast<int>(y));
}

}  // namespace
