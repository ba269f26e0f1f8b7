/*
 * Checks the frame-size table from FrameSizes and the name lookup FindFrameSize. The first
 * kClassicFrameSizeCount rows keep fixed ids, names and dimensions, exactly six larger sizes
 * follow them, and lookup matches only exact names. Lookup returns a pointer into the same table,
 * so a found row's id indexes FrameSizes() back to that same row.
 */
#include <gtest/gtest.h>

#include <string>

#include "model/FrameSizeTable.h"

TEST(FrameSize, ClassicRowsAreUnchanged) {
    struct Row {
        const char* name;
        int width;
        int height;
    };
    // Row i here is expected at table id i; "320x240" appears twice, at ids 8 and 21.
    const Row classic[kClassicFrameSizeCount] = {
        {"720x480", 720, 480}, {"720x576", 720, 576}, {"480x480", 480, 480}, {"480x576", 480, 576},
        {"352x240", 352, 240}, {"352x288", 352, 288}, {"160x120", 160, 120}, {"240x180", 240, 180},
        {"320x240", 320, 240}, {"400x300", 400, 300}, {"480x360", 480, 360}, {"512x384", 512, 384},
        {"640x480", 640, 480}, {"720x540", 720, 540}, {"768x576", 768, 576}, {"800x600", 800, 600},
        {"320x180", 320, 180}, {"640x360", 640, 360}, {"960x540", 960, 540}, {"176x144", 176, 144},
        {"368x208", 368, 208}, {"320x240", 320, 240}, {"160x112", 160, 112},
    };
    const auto rows = FrameSizes();
    // Strictly greater, because the added rows must follow the classic ones; the next test counts
    // them exactly.
    ASSERT_GT(rows.size(), std::size_t(kClassicFrameSizeCount));
    for (int id = 0; id < kClassicFrameSizeCount; ++id) {
        EXPECT_EQ(rows[id].id, id);
        EXPECT_EQ(rows[id].name, classic[id].name) << id;
        EXPECT_EQ(rows[id].width, classic[id].width) << id;
        EXPECT_EQ(rows[id].height, classic[id].height) << id;

        // Every classic name finds its own row, except the repeated one, which finds row 8.
        const FRAME_SIZE* found = FindFrameSize(classic[id].name);
        ASSERT_NE(found, nullptr) << id;
        // Lookup stops at the first equal name, so the second "320x240", at id 21, resolves to id
        // 8.
        EXPECT_EQ(found->id, id == 21 ? 8 : id);
    }
}

TEST(FrameSize, TodaysScreensFollowTheClassicRows) {
    struct Row {
        const char* name;
        int id;
        int width;
        int height;
    };
    const Row added[] = {
        {"1280x720", 23, 1280, 720},   {"1920x1080", 24, 1920, 1080}, {"2560x1440", 25, 2560, 1440},
        {"3840x2160", 26, 3840, 2160}, {"1080x1920", 27, 1080, 1920}, {"1080x1080", 28, 1080, 1080},
    };
    // The table holds the classic rows plus exactly these six, so any row appended later must also
    // be added to this list.
    ASSERT_EQ(FrameSizes().size(), std::size_t(kClassicFrameSizeCount) + std::size(added));
    for (const Row& row : added) {
        const FRAME_SIZE* found = FindFrameSize(row.name);
        ASSERT_NE(found, nullptr) << row.name;
        EXPECT_EQ(found->id, row.id) << row.name;
        EXPECT_EQ(found->width, row.width) << row.name;
        EXPECT_EQ(found->height, row.height) << row.name;
        // The pointer FindFrameSize returns must be the table's own element, not a copy of it.
        EXPECT_EQ(&FrameSizes()[row.id], found) << row.name;
    }
}

TEST(FrameSize, OnlyExactNamesAreFound) {
    // Case, surrounding spaces, inner spaces, a suffix, a partial name and an absent size must all
    // fail; the last string is built with an explicit length of 8, so it keeps a NUL byte after a
    // valid name.
    const std::string names[] = {"", "320X240", " 320x240", "320x240 ", "320 x 240", "1280x720p", "720", "0x0",
                                 std::string("320x240\0", 8)};
    for (const std::string& name : names)
        EXPECT_EQ(FindFrameSize(name), nullptr) << name;
}
