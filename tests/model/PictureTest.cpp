/*
 * Tests picture items and their settings: the facts CPictureItem::FromFile reads from a file, the
 * size and time texts, and how CPictureSetting::CopyFrom takes over the project's setting, draws
 * the picture's own effect and clones the transition.
 */
#include <gtest/gtest.h>

#include <ctime>
#include <set>

#include "model/CPictureItem.h"
#include "model/CTransitionBlind.h"
#include "model/TextFormats.h"
#include "model/TransitionFactory.h"
#include "support/ScriptedRandom.h"
#include "support/TempFolder.h"

TEST(PictureItem, ReadsItsFileFacts) {
    TempFolder folder;
    // The file time is checked against the clock around the write, one second either side to allow
    // for timestamp rounding.
    const std::time_t before = std::time(nullptr);
    const std::string path = folder.Write("beach.png", std::string(3000, 'x'));
    const auto picture = CPictureItem::FromFile(path);
    ASSERT_NE(picture, nullptr);
    EXPECT_EQ(picture->originalFile, path);
    EXPECT_EQ(picture->renderFile, path);
    EXPECT_EQ(picture->fileName, "beach.png");
    EXPECT_EQ(picture->fileSize, 3000u);
    // Sizes below 1 MiB show whole kilobytes rounded down: 3000 / 1024 is 2.93, shown as 2KB.
    EXPECT_EQ(picture->sizeText, "2KB");
    EXPECT_GE(picture->fileTime, before - 1);
    EXPECT_LE(picture->fileTime, std::time(nullptr) + 1);
    EXPECT_FALSE(picture->typeName.empty());
    EXPECT_EQ(picture->startText, "00:00:00");
    EXPECT_EQ(picture->setting.effect.effectId, EFFECT_NONE);
}

TEST(PictureItem, FailsForWhatIsNotAReadableFile) {
    TempFolder folder;
    EXPECT_EQ(CPictureItem::FromFile(folder / "missing.jpg"), nullptr);
    // A folder and an empty path fail just like a missing file.
    EXPECT_EQ(CPictureItem::FromFile(folder.Path().string()), nullptr);
    EXPECT_EQ(CPictureItem::FromFile(""), nullptr);
}

TEST(SizeText, Thresholds) {
    // Up to 1 MiB the text is whole KB rounded down, except that 1 byte still shows 1KB; up to 1
    // GiB whole MB; beyond that GB with one decimal, so 1.5 GiB shows 1.5GB.
    const std::pair<std::uint64_t, const char*> cases[] = {
        {0, "0KB"},          {1, "1KB"},          {1024, "1KB"},          {1025, "1KB"},
        {2048, "2KB"},       {1048576, "1024KB"}, {1048577, "1MB"},       {1073741824, "1024MB"},
        {1073741825, "1.0GB"}, {1610612736, "1.5GB"}, {1073741824ull * 1000, "1000.0GB"},
    };
    for (auto [bytes, text] : cases)
        EXPECT_EQ(SizeText(bytes), text) << bytes;
}

TEST(HmsText, HoursMinutesSeconds) {
    EXPECT_EQ(HmsText(0), "00:00:00");
    EXPECT_EQ(HmsText(150), "00:02:30");
    EXPECT_EQ(HmsText(4000), "01:06:40");
    // Hours are not limited to two digits.
    EXPECT_EQ(HmsText(360000), "100:00:00");
}

TEST(PictureSetting, CopyFromDrawsTheEffectThenClonesTheTransition) {
    CPictureSetting project;
    project.tvSystem = TV_PAL;
    project.tempPath = "/work/Project_1/temp";
    project.outputPath = "/work/Project_1/Output";
    project.effect.displaySeconds = 7;
    project.effect.transitionSeconds = 1;
    project.effect.effectInitType = EFFECT_LEVEL_PAN;
    project.effect.transition = CreateTransition(TRANSITION_RANDOM, false);

    // Fields the project's setting does not supply, such as the picture's working path, must
    // survive the copy.
    CPictureSetting picture;
    picture.workingPath = "kept";
    {
        // effect id (r / 4095), then the transition type (r / 1820) and its parameters
        ScriptedRandom script({32767, 2 * 1820, 0, 32767});
        // 32767 is the top number, so at the pan level it falls on the last pan id; 2 · 1820
        // divides to transition type 2, read back below as a blind with direction 0 and 10
        // windows.
        picture.CopyFrom(project);
    }
    EXPECT_EQ(picture.tvSystem, TV_PAL);
    EXPECT_EQ(picture.tempPath, project.tempPath);
    EXPECT_EQ(picture.outputPath, project.outputPath);
    EXPECT_EQ(picture.workingPath, "kept");
    EXPECT_EQ(picture.effect.displaySeconds, 7);
    EXPECT_EQ(picture.effect.transitionSeconds, 1);
    EXPECT_EQ(picture.effect.effectInitType, EFFECT_LEVEL_PAN);
    EXPECT_EQ(picture.effect.effectId, EFFECT_PAN_DOWN_TO_UP);
    const auto& blind = dynamic_cast<const CTransitionBlind&>(*picture.effect.transition);
    EXPECT_EQ(blind.direction(), 0);
    EXPECT_EQ(blind.windowCount(), 10);
    // The transition is cloned, so the picture never shares the project's object.
    EXPECT_NE(picture.effect.transition.get(), project.effect.transition.get());
}

TEST(PictureSetting, InitTypeNoneAlwaysGivesNoEffect) {
    CPictureSetting project;
    project.effect.effectId = EFFECT_ZOOM_CENTER_IN;  // the level decides, not the project's id
    // Twenty copies drawn with real random numbers all give none, because the default level is
    // none.
    for (int i = 0; i < 20; ++i) {
        CPictureSetting picture;
        picture.CopyFrom(project);
        EXPECT_EQ(picture.effect.effectId, EFFECT_NONE);
    }
}

TEST(PictureSetting, RandomLevelsUsuallyDiffer) {
    CPictureSetting project;
    project.effect.effectInitType = EFFECT_LEVEL_PAN_ZOOM_ROTATE;
    std::set<int> ids;
    for (int i = 0; i < 20; ++i) {
        CPictureSetting picture;
        picture.CopyFrom(project);
        ids.insert(picture.effect.effectId);
    }
    // With real random numbers at the richest level, more than three distinct ids in 20 draws is
    // expected, and never none.
    EXPECT_GT(ids.size(), 3u);
    EXPECT_EQ(ids.count(EFFECT_NONE), 0u);
}

TEST(PictureSetting, ASourceWithoutATransitionGivesTheDefault) {
    CPictureSetting project;
    project.effect.transition.reset();
    CPictureSetting picture;
    picture.CopyFrom(project);
    // A missing transition in the source is replaced by a new alpha transition rather than copied
    // as null.
    ASSERT_NE(picture.effect.transition, nullptr);
    EXPECT_EQ(picture.effect.transition->type, TRANSITION_ALPHA);
}

TEST(EffectSetting, StartsWithAnAlphaOfRandomMode) {
    // Constructing the setting draws from the script; 21840 is expected to give the alpha
    // transition mode 2.
    ScriptedRandom script({21840});
    const CEffectSetting effect;
    EXPECT_EQ(effect.transition->type, TRANSITION_ALPHA);
    EXPECT_EQ(effect.transition->Param(0), 2);
    // Defaults: 3 seconds shown, 2 seconds of transition, no effect and level 0.
    EXPECT_EQ(effect.displaySeconds, 3);
    EXPECT_EQ(effect.transitionSeconds, 2);
    EXPECT_EQ(effect.effectId, EFFECT_NONE);
    EXPECT_EQ(effect.effectInitType, 0);
}
