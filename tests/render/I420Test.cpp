/*
 * Checks the RGB to I420 conversion against worked values and against its integer formulas. The
 * output buffer, sized by I420Size, holds a full-size luma plane and then quarter-size Cb and Cr
 * planes. Each chroma byte comes from the sum of one 2 x 2 block of pixels. Each test fills a
 * CBitmap, converts it into a vector and reads the bytes at offsets worked out from the plane
 * layout.
 */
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
    // For red, luma is ((66 x 255) >> 8) + 16 = 81. Cb is ((4 x -38 x 255) >> 10) + 128 = 90,
    // because the shift rounds -37.85 down to -38. Cr is ((4 x 112 x 255) >> 10) + 128 = 239.
    for (const Case& c : {Case{"white", 0xFFFFFFFFu, 235, 128, 128}, Case{"black", 0xFF000000u, 16, 128, 128},
                          Case{"red", 0xFFFF0000u, 81, 90, 239}}) {
        CBitmap frame(2, 2, CBitmap::RGB24);
        frame.Fill(c.colour);
        std::vector<std::uint8_t> out(I420Size(2, 2));
        // A 2 x 2 frame gives 4 luma bytes and one Cb and one Cr byte, 6 in all.
        ASSERT_EQ(out.size(), 6u);
        ConvertToI420(frame, out.data());
        for (int i = 0; i < 4; ++i)
            EXPECT_EQ(out[i], c.y) << c.name;
        // With a single 2 x 2 block, index 4 is the whole Cb plane and index 5 the whole Cr plane.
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
    // Luma is row-major over the whole frame: out[0..3] is row 0 and out[4..7] row 1, so indices 3
    // and 7 are the rightmost pixel of each row.
    EXPECT_EQ(out[0], 235);
    EXPECT_EQ(out[3], blueLuma);
    EXPECT_EQ(out[7], blueLuma);
    // The chroma planes start at W x H = 8: Cb at 8 and 9, Cr at 10 and 11, one byte per 2 x 2
    // block from left to right.
    EXPECT_EQ(out[8], 128);                                // Cb of the white block
    EXPECT_EQ(out[9], ((4 * 112 * 255) >> 10) + 128);      // Cb of the blue block: 239
    EXPECT_EQ(out[11], ((4 * -18 * 255) >> 10) + 128);     // Cr of the blue block, rounded down: 110
}

// A frame wide enough for the vector loops, with every channel value, against the formulas pixel
// by pixel and block by block.
TEST(I420Test, EveryPixelAndBlockFollowsTheFormulas) {
    // 200 columns give 100 chroma bytes per row, and 6 rows give three rows of blocks.
    constexpr int W = 200, H = 6;
    CBitmap frame(W, H, CBitmap::RGB24);
    std::uint32_t seed = 12345;
    for (int y = 0; y < H; ++y)
        for (int x = 0; x < W; ++x) {
            // A fixed seed and a fixed linear congruential step give the same colours on every
            // run. The top 24 bits of each value become the RGB.
            seed = seed * 1664525u + 1013904223u;
            frame.Row(y)[x] = 0xFF000000u | (seed >> 8);
        }
    std::vector<std::uint8_t> out(I420Size(W, H));
    ConvertToI420(frame, out.data());
    const auto red = [&](int x, int y) { return int(frame.Row(y)[x] >> 16 & 0xFF); };
    const auto green = [&](int x, int y) { return int(frame.Row(y)[x] >> 8 & 0xFF); };
    const auto blue = [&](int x, int y) { return int(frame.Row(y)[x] & 0xFF); };
    for (int y = 0; y < H; ++y)
        for (int x = 0; x < W; ++x)
            ASSERT_EQ(out[std::size_t(y * W + x)], ((66 * red(x, y) + 129 * green(x, y) + 25 * blue(x, y)) >> 8) + 16)
                << x << "," << y;
    // Cb starts after the W x H luma bytes, and Cr after the (W / 2) x (H / 2) Cb bytes.
    const std::uint8_t* cb = out.data() + W * H;
    const std::uint8_t* cr = cb + (W / 2) * (H / 2);
    for (int j = 0; j < H / 2; ++j)
        for (int i = 0; i < W / 2; ++i) {
            int r = 0, g = 0, b = 0;
            for (int dy = 0; dy < 2; ++dy)
                for (int dx = 0; dx < 2; ++dx) {
                    r += red(2 * i + dx, 2 * j + dy);
                    g += green(2 * i + dx, 2 * j + dy);
                    b += blue(2 * i + dx, 2 * j + dy);
                }
            // The block sum of four pixels is shifted by 10 rather than 8, so one shift both
            // averages and scales. The std::uint8_t cast compares both sides as byte values.
            ASSERT_EQ(cb[j * (W / 2) + i], std::uint8_t(((112 * b - 74 * g - 38 * r) >> 10) + 128)) << i << "," << j;
            ASSERT_EQ(cr[j * (W / 2) + i], std::uint8_t(((112 * r - 94 * g - 18 * b) >> 10) + 128)) << i << "," << j;
        }
}
