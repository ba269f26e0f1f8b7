#include <gtest/gtest.h>

#include <vector>

#include "gfx/CBitmap.h"
#include "render/I420.h"

TEST(I420Test, WorkedValues) {
    struct Case {
        const char* name;
        std::uint32_t colour;
        int y, cb, cr;
    };
    for (const Case& c : {Case{"white", 0xFFFFFFFFu, 235, 128, 128}, Case{"black", 0xFF000000u, 16, 128, 128},
                          Case{"red", 0xFFFF0000u, 81, 90, 239}}) {
        CBitmap frame(2, 2, CBitmap::RGB24);
        frame.Fill(c.colour);
        std::vector<std::uint8_t> out(I420Size(2, 2));
        ASSERT_EQ(out.size(), 6u);
        ConvertToI420(frame, out.data());
        for (int i = 0; i < 4; ++i)
            EXPECT_EQ(out[i], c.y) << c.name;
        EXPECT_EQ(out[4], c.cb) << c.name;
        EXPECT_EQ(out[5], c.cr) << c.name;
    }
}

TEST(I420Test, PlanesAreLaidOutRowByRowPerBlock) {
    // 4 x 2: a white block on the left, a blue block on the right.
    CBitmap frame(4, 2, CBitmap::RGB24);
    frame.Fill(0xFFFFFFFFu);
    for (int y = 0; y < 2; ++y)
        for (int x = 2; x < 4; ++x)
            frame.Row(y)[x] = 0xFF0000FFu;
    std::vector<std::uint8_t> out(I420Size(4, 2));
    ConvertToI420(frame, out.data());
    const std::uint8_t blueLuma = ((25 * 255) >> 8) + 16;  // 40
    EXPECT_EQ(out[0], 235);
    EXPECT_EQ(out[3], blueLuma);
    EXPECT_EQ(out[7], blueLuma);
    EXPECT_EQ(out[8], 128);                                // Cb of the white block
    EXPECT_EQ(out[9], ((4 * 112 * 255) >> 10) + 128);      // Cb of the blue block: 239
    EXPECT_EQ(out[11], ((4 * -18 * 255) >> 10) + 128);     // Cr of the blue block, rounded down: 110
}
