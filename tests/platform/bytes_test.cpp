#include "platform/bytes.h"

#include <gtest/gtest.h>

TEST(ByteReader, RefusesWhatIsNotWhollyInside) {
    const Bytes bytes = {1, 2, 'a', 0, 'b', 0};
    ByteReader reader(bytes);
    EXPECT_EQ(reader.Read<uint16_t>(), 0x0201);
    EXPECT_FALSE(reader.Read<uint64_t>());
    EXPECT_EQ(reader.position(), 2u);
    EXPECT_FALSE(reader.At<uint16_t>(5));
    EXPECT_FALSE(reader.Slice(2, UINT64_MAX));
    EXPECT_FALSE(reader.Slice(UINT64_MAX, 2));
    EXPECT_EQ(reader.TextAt(2, 4), L"ab");
    EXPECT_EQ(reader.TextAt<char>(2, 4), "a");
}
