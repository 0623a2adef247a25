#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>

#include "render/render_frame.h"

TEST(FrameRateText, PrintsTheRateWithSixDecimals)
{
    EXPECT_EQ(frameRateText(60.5f), "60.500000 fps");
    EXPECT_EQ(frameRateText(59.94f), "59.939999 fps");  // the float nearest 59.94
    EXPECT_EQ(frameRateText(0.0f), "0.000000 fps");
    EXPECT_EQ(frameRateText(INFINITY), "inf fps");
    // The longest finite value still fits the overlay's buffer whole.
    const std::string longest = frameRateText(-FLT_MAX);
    EXPECT_EQ(longest.size(), 51u);
    EXPECT_EQ(longest.substr(longest.size() - 11), ".000000 fps");
}
