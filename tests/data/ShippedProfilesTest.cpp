// The output profiles that ship in the data folder: every one loads, offers its current values,
// and names a frame size and frame rate the rest of the system knows.
#include <gtest/gtest.h>

#include <set>

#include "model/CProfileCatalog.h"
#include "model/FrameSizeTable.h"
#include "model/TvSystem.h"

namespace {

// Loads the shipped data folder through a fresh CProfileCatalog and returns its single current
// group, so each test reads the files on its own. The first test checks every profile's
// parameters, frame sizes, frame rate and channel count, and the second pins down what profile 0
// holds.
const CProfileGroup& ShippedGroup(CProfileCatalog& catalog) {
    EXPECT_TRUE(catalog.Load(VISTAMO_DATA_BUILD_DIR));
    EXPECT_EQ(catalog.GroupCount(), 1);
    return *catalog.CurrentGroup();
}

}  // namespace

TEST(ShippedProfiles, EveryProfileIsCompleteAndConsistent) {
    CProfileCatalog catalog;
    const CProfileGroup& group = ShippedGroup(catalog);
    ASSERT_EQ(group.ProfileCount(), 14);
    std::set<std::string> names;
    for (int k = 0; k < group.ProfileCount(); ++k) {
        const COutputProfile& profile = *group.ProfileAt(k);
        SCOPED_TRACE(profile.desc_l);
        // list_index must equal the position, so profiles stay in order with no gaps.
        EXPECT_EQ(profile.list_index, k);
        EXPECT_TRUE(names.insert(profile.desc_l).second) << "offered twice";
        for (const CProfileParam& param : profile.params) {
            // The declared count must match the entries read, so a dropped entry fails here before
            // the index check relies on it.
            ASSERT_EQ(param.EntryCount(), param.declaredCount);
            ASSERT_LT(param.current.index, param.EntryCount());
            EXPECT_EQ(param.EntryAt(param.current.index)->text, param.current.text);
        }
        for (const PROFILE_VALUE& size : profile.Param(PARAM_VIDEO_SIZE)->entries)
            EXPECT_NE(FindFrameSize(size.text), nullptr) << size.text;
        // -1 is no TV system, so a value still at -1 means the frame rate set none.
        int tvSystem = -1;
        profile.ApplyFrameRate(tvSystem);
        EXPECT_NE(tvSystem, -1) << "frame rate " << profile.ValueText(PARAM_VIDEO_FRAMERATE);
        // front() needs a non-empty text; its first character must be 1 or 2 channels.
        const char channels = profile.ValueText(PARAM_AUDIO_CHANNEL).front();
        EXPECT_TRUE(channels == '1' || channels == '2');
    }
}

TEST(ShippedProfiles, PhonesComeFirstAndTheFirstIsSmallH264) {
    CProfileCatalog catalog;
    const COutputProfile& first = *ShippedGroup(catalog).ProfileAt(0);
    EXPECT_EQ(first.ext, "mp4");
    EXPECT_EQ(first.ValueText(PARAM_VIDEO_CODEC), "h264");
    EXPECT_EQ(first.ValueText(PARAM_VIDEO_SIZE), "320x240");
    EXPECT_EQ(first.ValueText(PARAM_AUDIO_CODEC), "aac");
}
