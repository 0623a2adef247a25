#include <gtest/gtest.h>

#include "image/bottom_up.h"

TEST(BottomUpTest, RowsComeTopFirstEachKeptWhole)
{
    // Three rows of two pixels, stored bottom row first: row r holds bytes 10*r .. 10*r+5.
    std::vector<unsigned char> stored;
    for (int r : {2, 1, 0})
        for (int i = 0; i < 6; ++i)
            stored.push_back(static_cast<unsigned char>(10 * r + i));
    const Image image = imageFromBottomUp(stored.data(), 2, 3);
    EXPECT_EQ(image.width, 2);
    EXPECT_EQ(image.height, 3);
    const std::vector<unsigned char> expected = {0, 1, 2, 3, 4, 5, 10, 11, 12, 13, 14, 15, 20, 21, 22, 23, 24, 25};
    EXPECT_EQ(image.rgb, expected);
    EXPECT_EQ(image.pixel(1, 2)[0], 23);
}
