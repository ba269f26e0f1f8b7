/*
 * Tests CProfileCatalog, which reads profile/avoutput/profile_group.xml below a data folder, loads
 * each group's profile files, orders them by list_index and keeps a current group and profile. The
 * tests write files with the ProfileFiles helpers, load, then inspect groups, profiles and their
 * eight parameters. They cover the failures that stop loading, folder confinement, element order
 * inside a profile, UTF-16 input, and how ApplyChoices and ApplyFrameRate pick parameter entries
 * and set the TV system.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "model/CProfileCatalog.h"
#include "model/ProfileFiles.h"
#include "model/TvSystem.h"
#include "support/TempFolder.h"

using namespace ProfileFiles;

namespace {

// Replaces the first occurrence of from; a missing one is reported as a failure, so a case built
// on text ProfileXml no longer writes cannot quietly test the unchanged file.
std::string Replaced(std::string text, const std::string& from, const std::string& to) {
    const std::size_t at = text.find(from);
    EXPECT_NE(at, std::string::npos) << from;
    if (at != std::string::npos)
        text.replace(at, from.size(), to);
    return text;
}

// The long descriptions of a group's profiles in catalogue order; the tests use them as profile
// names.
std::vector<std::string> DescriptionsOf(const CProfileGroup& group) {
    std::vector<std::string> result;
    for (int k = 0; k < group.ProfileCount(); ++k)
        result.push_back(group.ProfileAt(k)->desc_l);
    return result;
}

// A data folder with the profile folder below it.
class ProfileCatalogTest : public testing::Test {
protected:
    // Every path is relative to the temporary data folder, whose profile/avoutput folder Load
    // reads.
    void WriteGroupFile(const std::string& text) { data.Write("profile/avoutput/profile_group.xml", text); }
    void WriteProfile(const std::string& folder, const std::string& name, const std::string& text) {
        data.Write("profile/avoutput/" + folder + "/" + name, text);
    }
    void MakeFolder(const std::string& folder) {
        std::filesystem::create_directories(data.Path() / "profile/avoutput" / folder);
    }
    // Loads into the fixture's catalogue, replacing whatever an earlier Load left there.
    bool Load() { return catalog.Load(data.Path().string()); }

    TempFolder data;
    CProfileCatalog catalog;
};

}  // namespace

TEST_F(ProfileCatalogTest, ReadsGroupsProfilesAndParameters) {
    WriteGroupFile(GroupXml(2, {"ipod", "phone"}));
    WriteProfile("ipod", "a.xml", ProfileXml(0, "iPod video"));
    WriteProfile("phone", "b.xml", ProfileXml(0, "Phone video", "25"));

    ASSERT_TRUE(Load());
    ASSERT_EQ(catalog.GroupCount(), 2);
    // Groups keep the order of the group file; the second has id 2, and its folder becomes an
    // absolute path below the data folder.
    const CProfileGroup& group = *catalog.groups[1];
    EXPECT_EQ(group.id, 2);
    EXPECT_EQ(group.desc, "Group 1");
    EXPECT_EQ(group.folder, (data.Path() / "profile/avoutput/phone").string());

    // After loading, the first group and its first profile are current.
    ASSERT_EQ(catalog.CurrentGroup(), catalog.groups[0].get());
    const COutputProfile* profile = catalog.CurrentProfile();
    ASSERT_NE(profile, nullptr);
    EXPECT_EQ(profile->format, "mp4");
    EXPECT_EQ(profile->ext, "mp4");
    EXPECT_EQ(profile->desc_s, "iPod");
    EXPECT_EQ(profile->desc_l, "iPod video");
    EXPECT_EQ(profile->list_index, 0);

    // Expected current value and second entry of each parameter as ProfileXml writes them, indexed
    // by parameter number − 1, since numbers run from PARAM_VIDEO_CODEC to PARAM_AUDIO_CHANNEL.
    const char* const currents[] = {"xvid", "320x240", "768", "29.97", "aac", "128", "44100", "2 (stereo)"};
    const char* const seconds[] = {"h263", "640x480", "1500", "25", "mp3", "64", "22050", "1 (mono)"};
    for (int no = PARAM_VIDEO_CODEC; no <= PARAM_AUDIO_CHANNEL; ++no) {
        EXPECT_EQ(profile->ValueText(no), currents[no - 1]) << no;
        ASSERT_NE(profile->Param(no)->EntryAt(1), nullptr) << no;
        EXPECT_EQ(profile->Param(no)->EntryAt(1)->text, seconds[no - 1]) << no;
    }
    EXPECT_EQ(profile->Param(PARAM_VIDEO_FRAMERATE)->EntryCount(), 3);
    // Numbers outside that range give no parameter and an empty value text.
    EXPECT_EQ(profile->Param(0), nullptr);
    EXPECT_EQ(profile->Param(9), nullptr);
    EXPECT_EQ(profile->ValueText(9), "");
}

TEST_F(ProfileCatalogTest, ProfilesFollowTheirListIndex) {
    struct Case {
        const char* what;
        std::vector<int> listIndexes;  // of files a.xml, b.xml, ... in that order
        std::vector<std::string> order;
    };
    // A profile goes to the position its list_index names; ties keep listing order, and negative
    // indexes or those at or above the number of files loaded are dropped. Dropped files still
    // count: with {0, 2, 5} three files load, so 2 is kept and 5 dropped, giving a then b.
    const Case cases[] = {
        {"ties keep listing order, out of range dropped", {0, 0, 5}, {"a", "b"}},
        {"reversed", {2, 1, 0}, {"c", "b", "a"}},
        {"negative dropped", {-1, 0}, {"b"}},
        {"a gap at 0", {1, 1}, {"a", "b"}},
        {"index n is out of range", {0, 2}, {"a"}},
        {"n counts the files loaded, dropped ones too", {0, 2, 5}, {"a", "b"}},
    };
    for (const Case& c : cases) {
        TempFolder fresh;
        CProfileCatalog loaded;
        fresh.Write("profile/avoutput/profile_group.xml", GroupXml(1, {"g"}));
        for (std::size_t i = 0; i < c.listIndexes.size(); ++i) {
            // Files are named a, b, c, ... and each one's description is the same letter.
            const std::string name(1, char('a' + i));
            fresh.Write("profile/avoutput/g/" + name + ".xml", ProfileXml(c.listIndexes[i], name));
        }
        ASSERT_TRUE(loaded.Load(fresh.Path().string())) << c.what;
        EXPECT_EQ(DescriptionsOf(*loaded.CurrentGroup()), c.order) << c.what;
    }
}

TEST_F(ProfileCatalogTest, ProfileFilesAreNamedXmlInAnyCase) {
    struct Case {
        const char* name;
        bool isProfile;
    };
    // A name is a profile file when it is "xml" or ends in ".xml", in any letter case; anything
    // after the extension, a missing dot or an empty extension rules it out.
    const Case cases[] = {
        {"a.xml", true},  {"a.XML", true},      {"a.Xml", true},   {"xml", true},  {".xml", true},
        {"a.xml.bak", false}, {"a.xmll", false}, {"axml", false},  {"a.", false},  {"noext", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CProfileGroup::IsProfileFileName(c.name), c.isProfile) << c.name;

    WriteGroupFile(GroupXml(1, {"g"}));
    // Loading passes over files that are not profile files instead of failing on them.
    WriteProfile("g", "UPPER.XML", ProfileXml(0, "upper"));
    WriteProfile("g", "old.xml.bak", "not a profile");
    WriteProfile("g", "notes.txt", "not a profile");
    ASSERT_TRUE(Load());
    EXPECT_EQ(DescriptionsOf(*catalog.CurrentGroup()), std::vector<std::string>{"upper"});
}

TEST_F(ProfileCatalogTest, GroupWithoutProfilesHasNoCurrentProfile) {
    WriteGroupFile(GroupXml(1, {"empty"}));
    MakeFolder("empty");
    ASSERT_TRUE(Load());
    CProfileGroup& group = *catalog.CurrentGroup();
    EXPECT_EQ(group.ProfileCount(), 0);
    EXPECT_EQ(group.CurrentProfile(), nullptr);
    EXPECT_EQ(group.ProfileAt(0), nullptr);
    // Setting profile 0 in an empty group still leaves no current profile.
    group.SetCurrentProfile(0);
    EXPECT_EQ(catalog.CurrentProfile(), nullptr);

    int tvSystem = TV_PAL;
    // With no current profile neither call touches the TV system, and ApplyChoices reports
    // failure.
    catalog.ApplyFrameRate(tvSystem);
    EXPECT_FALSE(catalog.ApplyChoices({"xvid", "320x240", "768", "29.97", "aac", "128", "44100", "2"}, tvSystem));
    EXPECT_EQ(tvSystem, TV_PAL);
}

TEST_F(ProfileCatalogTest, CurrentIndexesOutsideTheListsGiveNoProfile) {
    WriteGroupFile(GroupXml(1, {"g"}));
    WriteProfile("g", "a.xml", ProfileXml(0, "a"));
    WriteProfile("g", "b.xml", ProfileXml(1, "b"));
    ASSERT_TRUE(Load());
    CProfileGroup& group = *catalog.CurrentGroup();

    group.SetCurrentProfile(1);
    ASSERT_NE(catalog.CurrentProfile(), nullptr);
    EXPECT_EQ(catalog.CurrentProfile()->desc_l, "b");
    // Profile indexes below 0 or at and beyond the count give no profile from either accessor.
    for (int k : {-1, 2, 1000}) {
        group.SetCurrentProfile(k);
        EXPECT_EQ(catalog.CurrentProfile(), nullptr) << k;
        EXPECT_EQ(group.ProfileAt(k), nullptr) << k;
    }
    group.SetCurrentProfile(0);
    // The group index is checked the same way; with one group, 1 is already out of range.
    for (int g : {-1, 1}) {
        catalog.currentGroup = g;
        EXPECT_EQ(catalog.CurrentGroup(), nullptr) << g;
        EXPECT_EQ(catalog.CurrentProfile(), nullptr) << g;
    }
}

TEST_F(ProfileCatalogTest, GroupFileFailuresKeepTheGroupsReadBefore) {
    struct Case {
        const char* what;
        std::string groupFile;  // empty: no group file at all
        bool ok;
        int groups;
    };
    const std::string twoGroups = "<group id=\"1\" folder=\"g\"/><group id=\"2\" folder=\"h\"/>";
    // Groups read before the failing point stay: with count 3 and two groups both are kept and
    // Load fails, and an element named groups stops reading after the first. A missing count reads
    // no groups but succeeds, a count below the number of children reads only that many, and a
    // group whose folder is missing loads with no profiles.
    const Case cases[] = {
        {"no group file", "", false, 0},
        {"unparsable", "<av_output_profile_group count=\"1\"><group folder=\"g\">", false, 0},
        {"other root", "<profile_group count=\"1\"><group folder=\"g\"/></profile_group>", false, 0},
        {"count beyond the children", "<av_output_profile_group count=\"3\">" + twoGroups + "</av_output_profile_group>",
         false, 2},
        {"huge count", "<av_output_profile_group count=\"99999999999\">" + twoGroups + "</av_output_profile_group>",
         false, 2},
        {"fewer announced than present",
         "<av_output_profile_group count=\"1\">" + twoGroups + "</av_output_profile_group>", true, 1},
        {"first child not a group",
         "<av_output_profile_group count=\"2\"><note/>" + twoGroups + "</av_output_profile_group>", false, 0},
        {"group name is exact",
         "<av_output_profile_group count=\"2\"><group id=\"1\" folder=\"g\"/><groups folder=\"h\"/>"
         "</av_output_profile_group>",
         false, 1},
        {"no count", "<av_output_profile_group>" + twoGroups + "</av_output_profile_group>", true, 0},
        {"negative count", "<av_output_profile_group count=\"-1\">" + twoGroups + "</av_output_profile_group>", false, 0},
        {"a group whose folder is missing has no profiles",
         "<av_output_profile_group count=\"2\"><group folder=\"g\"/><group folder=\"nowhere\"/>"
         "</av_output_profile_group>",
         true, 2},
    };
    for (const Case& c : cases) {
        TempFolder fresh;
        // Each group folder holds one profile, so no group may end up with more than one.
        fresh.Write("profile/avoutput/g/a.xml", ProfileXml(0, "g"));
        fresh.Write("profile/avoutput/h/a.xml", ProfileXml(0, "h"));
        if (!c.groupFile.empty())
            fresh.Write("profile/avoutput/profile_group.xml", c.groupFile);
        CProfileCatalog loaded;
        EXPECT_EQ(loaded.Load(fresh.Path().string()), c.ok) << c.what;
        EXPECT_EQ(loaded.GroupCount(), c.groups) << c.what;
        for (const auto& group : loaded.groups)
            EXPECT_LE(group->ProfileCount(), 1) << c.what;
    }
}

TEST_F(ProfileCatalogTest, GroupFoldersStayBelowTheProfileFolder) {
    data.Write("profile/outside/a.xml", ProfileXml(0, "outside"));
    WriteProfile("inside", "a.xml", ProfileXml(0, "inside"));
    // Two folders climb out through "..", one is absolute: the first two load no profiles, while
    // "/inside" is read below the profile folder.
    WriteGroupFile(GroupXml(3, {"../outside", "inside/../../outside", "/inside"}));
    ASSERT_TRUE(Load());
    // Escaping groups are still kept as groups, only without profiles.
    ASSERT_EQ(catalog.GroupCount(), 3);
    EXPECT_EQ(catalog.groups[0]->ProfileCount(), 0);
    EXPECT_EQ(catalog.groups[1]->ProfileCount(), 0);
    EXPECT_EQ(DescriptionsOf(*catalog.groups[2]), std::vector<std::string>{"inside"});
}

TEST_F(ProfileCatalogTest, OneFailingProfileDiscardsItsGroupAndStopsLoading) {
    WriteGroupFile(GroupXml(3, {"good", "bad", "later"}));
    WriteProfile("good", "a.xml", ProfileXml(0, "good"));
    WriteProfile("bad", "a.xml", ProfileXml(0, "fine"));
    // b.xml lacks the parameters, so the whole "bad" group is dropped, its valid a.xml included,
    // and "later" is never read.
    WriteProfile("bad", "b.xml", "<output_profile><format ext=\"mp4\"/></output_profile>");
    WriteProfile("later", "a.xml", ProfileXml(0, "later"));

    EXPECT_FALSE(Load());
    ASSERT_EQ(catalog.GroupCount(), 1);
    EXPECT_EQ(DescriptionsOf(*catalog.CurrentGroup()), std::vector<std::string>{"good"});
}

TEST_F(ProfileCatalogTest, ProfileElementsMustStandInFileOrder) {
    const std::string good = ProfileXml(0, "p");
    // These texts must match ProfileXml's output exactly, CRLF endings included, because the cases
    // move or remove them by search.
    const std::string formatLine =
        "<format format=\"mp4\" ext=\"mp4\" desc_s=\"iPod\" desc_l=\"p\" list_index=\"0\"/>\r\n";
    const std::string sizeParam = ParamXml("size", {"320x240", "640x480"});
    const std::string channelParam = ParamXml("channel", {"2 (stereo)", "1 (mono)"});
    // The video part runs from <video> up to <audio>, the audio part from <audio> up to
    // </parameters>.
    const std::string video = good.substr(good.find("<video>"), good.find("<audio>") - good.find("<video>"));
    const std::string audio =
        good.substr(good.find("<audio>"), good.find("</parameters>") - good.find("<audio>"));
    struct Case {
        const char* what;
        std::string file;
        bool ok;
    };
    // Format, video and audio, and the parameters inside each, must all be present in the written
    // order; unknown elements between them are passed over, as is a comment before the root. A
    // failing profile leaves no group.
    const Case cases[] = {
        {"as written", good, true},
        {"format after parameters",
         Replaced(Replaced(good, formatLine, ""), "</parameters>\r\n", "</parameters>\r\n" + formatLine), false},
        {"audio before video", Replaced(Replaced(good, video, ""), "</parameters>", video + "</parameters>"), false},
        {"size before codec", Replaced(Replaced(good, sizeParam, ""), "<video>\r\n", "<video>\r\n" + sizeParam), false},
        {"no channel", Replaced(good, channelParam, ""), false},
        {"no audio", Replaced(good, audio, ""), false},
        {"negative value count", Replaced(good, "value_list_count=\"2\"", "value_list_count=\"-2\""), false},
        {"other root", Replaced(Replaced(good, "<output_profile>", "<profile>"), "</output_profile>", "</profile>"),
         false},
        {"unknown elements between are passed over",
         Replaced(Replaced(good, "<video>\r\n", "<video>\r\n<note/>\r\n"), "<parameters>", "<extra/><parameters>"),
         true},
        {"unparsable", Replaced(good, "</audio>", ""), false},
        {"comment before the root", "<!-- made by hand -->" + good, true},
    };
    for (const Case& c : cases) {
        TempFolder fresh;
        fresh.Write("profile/avoutput/profile_group.xml", GroupXml(1, {"g"}));
        fresh.Write("profile/avoutput/g/p.xml", c.file);
        CProfileCatalog loaded;
        EXPECT_EQ(loaded.Load(fresh.Path().string()), c.ok) << c.what;
        EXPECT_EQ(loaded.GroupCount(), c.ok ? 1 : 0) << c.what;
        if (c.ok) {
            ASSERT_NE(loaded.CurrentProfile(), nullptr) << c.what;
            // Reading the last parameter's value shows the whole file was read.
            EXPECT_EQ(loaded.CurrentProfile()->ValueText(PARAM_AUDIO_CHANNEL), "2 (stereo)") << c.what;
        }
    }
}

TEST_F(ProfileCatalogTest, Utf16FilesNeedTheirByteOrderMark) {
    const std::string text = ProfileXml(0, "wide");
    std::string wide;
    // Each ASCII character followed by a zero byte gives UTF-16 little-endian text.
    for (char c : text) {
        wide += c;
        wide += '\0';
    }
    WriteGroupFile(GroupXml(1, {"g"}));
    // FF FE is the little-endian byte order mark, which makes the wide file readable.
    WriteProfile("g", "a.xml", "\xFF\xFE" + wide);
    ASSERT_TRUE(Load());
    EXPECT_EQ(catalog.CurrentProfile()->desc_l, "wide");

    // The same bytes without the mark fail, and the failed load empties the catalogue the first
    // load filled.
    WriteProfile("g", "a.xml", wide);
    EXPECT_FALSE(Load());
    EXPECT_EQ(catalog.GroupCount(), 0);
}

TEST_F(ProfileCatalogTest, LoadingAgainReplacesTheCatalogue) {
    WriteGroupFile(GroupXml(1, {"g"}));
    WriteProfile("g", "a.xml", ProfileXml(0, "a"));
    ASSERT_TRUE(Load());
    // Index 5 is out of range; reloading resets the choice, so the first profile is current again.
    catalog.CurrentGroup()->SetCurrentProfile(5);
    ASSERT_TRUE(Load());
    EXPECT_EQ(catalog.GroupCount(), 1);
    EXPECT_NE(catalog.CurrentProfile(), nullptr);
}

TEST_F(ProfileCatalogTest, ChoicesSelectValuesAndTheFrameRateSetsTheTvSystem) {
    WriteGroupFile(GroupXml(1, {"g"}));
    WriteProfile("g", "a.xml", ProfileXml(0, "a"));
    ASSERT_TRUE(Load());
    // The reference stays on the current profile, so each ApplyChoices result is read through it.
    const COutputProfile& profile = *catalog.CurrentProfile();

    struct Case {
        const char* frameRate;  // entries are "29.97", "25", "29.97"
        int tvBefore;
        int tvAfter;
        const char* current;
        int index;
    };
    // Each choice is matched by equal text against its parameter's entries, and a frame rate with
    // no equal entry takes the last one; "29.97" then sets NTSC and "25" PAL, whatever the system
    // was before.
    const Case cases[] = {
        {"30", TV_PAL, TV_NTSC, "29.97", 2},  // no equal entry: the last one
        {"25", TV_NTSC, TV_PAL, "25", 1},
        {"29.97", TV_PAL, TV_NTSC, "29.97", 0},
    };
    for (const Case& c : cases) {
        int tvSystem = c.tvBefore;
        ASSERT_TRUE(catalog.ApplyChoices({"h263", "640x480", "1500", c.frameRate, "mp3", "64", "22050", "1 (mono)"},
                                         tvSystem));
        EXPECT_EQ(tvSystem, c.tvAfter) << c.frameRate;
        EXPECT_EQ(profile.ValueText(PARAM_VIDEO_FRAMERATE), c.current) << c.frameRate;
        EXPECT_EQ(profile.Param(PARAM_VIDEO_FRAMERATE)->current.index, c.index) << c.frameRate;
    }
    // After the last case every parameter holds its second entry, index 1, except the frame rate,
    // whose "29.97" matched the first entry.
    const char* const chosen[] = {"h263", "640x480", "1500", "29.97", "mp3", "64", "22050", "1 (mono)"};
    for (int no = PARAM_VIDEO_CODEC; no <= PARAM_AUDIO_CHANNEL; ++no) {
        EXPECT_EQ(profile.ValueText(no), chosen[no - 1]) << no;
        EXPECT_EQ(profile.Param(no)->current.index, no == PARAM_VIDEO_FRAMERATE ? 0 : 1) << no;
    }
}

TEST(ProfileFrameRate, OnlyTheExactTextsChooseATvSystem) {
    struct Case {
        const char* frameRate;
        int tvBefore;
        int tvAfter;
    };
    // Only "29.97" and "25" exactly change the system; padded, longer, other or empty texts leave
    // it as it was.
    const Case cases[] = {
        {"29.97", TV_PAL, TV_NTSC}, {"25", TV_NTSC, TV_PAL},     {"29.970", TV_PAL, TV_PAL},
        {"25.0", TV_NTSC, TV_NTSC}, {" 25", TV_NTSC, TV_NTSC},   {"30", TV_PAL, TV_PAL},
        {"", TV_NTSC, TV_NTSC},
    };
    for (const Case& c : cases) {
        // A default-built profile already has a frame-rate parameter whose current text can be set
        // directly.
        COutputProfile profile;
        profile.Param(PARAM_VIDEO_FRAMERATE)->current.text = c.frameRate;
        int tvSystem = c.tvBefore;
        profile.ApplyFrameRate(tvSystem);
        EXPECT_EQ(tvSystem, c.tvAfter) << c.frameRate;
    }
}
