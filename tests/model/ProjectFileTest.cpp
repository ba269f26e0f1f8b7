/*
 * Round-trip and damage tests for the project file. SaveProject writes the file, LoadProject reads
 * it into a fresh project, and ProjectFileText gives the text a save would write. Files provides a
 * temporary project folder with generated pictures and music and reads hand-built or edited files,
 * and Rich builds a project that uses every stored field. Describe prints all stored fields
 * without going through the file code, so saved and loaded projects can be compared field by
 * field. ShowsOf and ExpectConsistent check what a damaged or partly refused file leaves behind.
 */
#include <gtest/gtest.h>

#include <QImage>
#include <QString>

#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>

#include "model/CCropEdit.h"
#include "model/CDecorationEdit.h"
#include "model/CProject.h"
#include "model/CSlideshowEditor.h"
#include "model/CTextEdit.h"
#include "model/ProjectFile.h"
#include "model/TrackList.h"
#include "model/TransitionFactory.h"
#include "support/ScopedEnv.h"
#include "support/ScriptedPrompter.h"
#include "support/TestPictures.h"

namespace {

std::string Contents(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// Every stored field of a project, one line per record, written without the project file code.
std::string Describe(const CProject& project) {
    std::ostringstream out;
    out << "paths " << project.paths.workingPath << ' ' << project.setting.tempPath << ' '
        << project.setting.outputPath << '\n';
    for (const auto& show : project.slideshows) {
        out << "slideshow " << show->name << " cover " << show->coverIndex << '\n';
        for (const auto& track : show->audioTracks)
            out << " track " << track->sourcePath << '\n';
        for (const auto& picture : show->pictures) {
            const CPictureSetting& setting = picture->setting;
            const CEffectSetting& effect = setting.effect;
            out << " pic " << picture->originalFile << ' ' << picture->renderFile << " tv " << setting.tvSystem << " ["
                << setting.workingPath << "] " << setting.tempPath << ' ' << setting.outputPath << " show "
                << effect.displaySeconds << " id " << effect.effectId << " level " << effect.effectInitType
                << " change " << effect.transitionSeconds << " transition " << effect.transition->type;
            // Every parameter of the transition is printed, so a difference in any one of them
            // shows.
            for (int i = 0; i < effect.transition->ParamCount(); ++i)
                out << ' ' << effect.transition->Param(i);
            out << " adjust " << picture->brightnessPos << ' ' << picture->contrastPos << ' ' << picture->sharpenTimes
                << ' ' << picture->softenTimes << '\n';
            for (const auto& edit : picture->edits) {
                out << "  edit " << edit->kind;
                // Rotate and flip edits match none of these casts and print only their kind.
                if (const auto* text = dynamic_cast<const CTextEdit*>(edit.get()))
                    out << " {" << text->text << "} " << text->x << ',' << text->y << ',' << text->cx << ','
                        << text->cy << ' ' << text->faceName << ' ' << text->fontHeight << ' ' << text->fontColor
                        << ' ' << int(text->fontItalic) << ' ' << text->fontWeight;
                if (const auto* image = dynamic_cast<const CDecorationEdit*>(edit.get()))
                    out << ' ' << image->imageFile << ' ' << image->x << ',' << image->y << ',' << image->cx << ','
                        << image->cy;
                if (const auto* crop = dynamic_cast<const CCropEdit*>(edit.get()))
                    out << ' ' << crop->left << ',' << crop->top << ',' << crop->right << ',' << crop->bottom;
                out << '\n';
            }
        }
    }
    return out.str();
}

// Slideshow names with the file names of their pictures.
using Shows = std::vector<std::pair<std::string, std::vector<std::string>>>;
Shows ShowsOf(const CProject& project) {
    Shows shows;
    for (const auto& show : project.slideshows) {
        shows.push_back({show->name, {}});
        for (const auto& picture : show->pictures)
            shows.back().second.push_back(picture->fileName);
    }
    return shows;
}

// Slideshows that are read keep their places, a current slideshow and a valid cover, and their
// length is the one their pictures give.
void ExpectConsistent(CProject& project) {
    // The reader leaves the last slideshow read as current; with none read, this expects -1.
    EXPECT_EQ(project.currentSlideshow, project.SlideshowCount() - 1);
    for (int i = 0; i < project.SlideshowCount(); ++i) {
        CSlideshow& show = project.Slideshow(i);
        EXPECT_EQ(show.index, i);
        if (show.PictureCount() == 0)
            continue;
        EXPECT_GE(show.coverIndex, 0);
        EXPECT_LT(show.coverIndex, show.PictureCount());
        // frameCount is kept as loaded, and recomputing it must give the same number, so the
        // reader must already have derived it from the pictures.
        const int frames = show.frameCount;
        show.ComputeLength();
        EXPECT_EQ(show.frameCount, frames) << show.name;
    }
}

// A project folder with generated pictures and music; no audio converter module, so every
// music file counts as playable.
struct Files {
    TempFolder folder;
    // The data folder is one inside the temporary folder that holds no modules, so no audio
    // converter is found.
    ScopedEnv noModules{"VISTAMO_DATA", folder / "data"};
    ScriptedPrompter prompter;

    // Creates the working folder and its temp folder, which Fresh's paths name.
    Files() { std::filesystem::create_directories(folder.Path() / "Project_1/temp"); }

    // All paths point into the temporary folder, so the project file, reference file, working
    // files and default music all live there.
    std::unique_ptr<CProject> Fresh() const {
        auto project = std::make_unique<CProject>("/data");
        CAppPaths& paths = project->paths;
        paths.appPath = folder.Path().string();
        paths.referenceFile = folder / "referenceFile.xml";
        paths.workingPath = folder / "Project_1";
        paths.projectFile = folder / "project1.prg";
        paths.defaultMusicFile = folder / "default.mp3";
        project->setting.tempPath = folder / "Project_1/temp";
        project->setting.outputPath = folder / "Project_1/Output";
        return project;
    }
    std::string Picture(const std::string& name) const { return WritePicture(folder, name, 8, 6); }
    std::string Music(const std::string& name) const { return folder.Write(name, "music"); }
    std::string ProjectFile() const { return folder / "project1.prg"; }

    // The project file read into a fresh project.
    std::unique_ptr<CProject> Loaded(bool expected = true) const {
        auto project = Fresh();
        // Each caller states whether the read should succeed; the project is returned either way,
        // so partly read content can be checked.
        EXPECT_EQ(LoadProject(*project), expected);
        return project;
    }
    std::unique_ptr<CProject> Read(const std::string& text, bool expected = true) const {
        folder.Write("project1.prg", text);
        return Loaded(expected);
    }
    // A file of slideshows written by hand, with the usual folders.
    std::string File(const std::string& slideshows) const {
        // The Preference File names elsewhere.xml rather than the reference file Fresh sets; Temp
        // and OutPut paths are the short texts t and o.
        return "<briodvd><Preference File>" + folder / "elsewhere.xml" + "</Preference File><Working Path>" +
               folder / "Project_1" + "</Working Path><Temp Path>t</Temp Path><OutPut Path>o</OutPut Path>" +
               "<brioslideshows>" + slideshows + "</brioslideshows><brioMenu/></briodvd>";
    }
};

// The cover index element comes right after the name and before any content.
std::string Show(const std::string& name, const std::string& content, int cover = 0) {
    return "<slideshow><name>" + name + "</name><cover index>" + std::to_string(cover) + "</cover index>" + content +
           "</slideshow>";
}

// A picture with fixed settings: IS_NTSC 1, shown 5 seconds, effect id 20, spin transition.
// Without a render value, no m_strTempFile element is written.
std::string Pic(const std::string& path, std::optional<std::string> render = {}) {
    return "<pic><strOriginalFile>" + path + "</strOriginalFile>" +
           (render ? "<m_strTempFile>" + *render + "</m_strTempFile>" : "") +
           "<BRIO_SETTING><IS_NTSC>1</IS_NTSC><WOKRING_PATH/><TEMP_PATH>t</TEMP_PATH><OUTPUT_PATH>o</OUTPUT_PATH>"
           "<BRIO_EFFECT><SINGLE_EFFECT_TIME>5</SINGLE_EFFECT_TIME>"
           "<SINGLE_EFFECT_ID>20</SINGLE_EFFECT_ID><SINGLE_EFFECT_INIT_TYPE>0</SINGLE_EFFECT_INIT_TYPE>"
           "<TRANSITIO_EFFECT_TIME>1</TRANSITIO_EFFECT_TIME><TRANSITION_EFFECT_SETTING NAME=\"TRANSITION_EFFECT_SPIN\">"
           "<TRANSITION_EFFECT_SPIN>1</TRANSITION_EFFECT_SPIN></TRANSITION_EFFECT_SETTING></BRIO_EFFECT></BRIO_SETTING>"
           "</pic>";
}

// Gives a transition parameters other than its defaults.
std::unique_ptr<CTransitionSetting> Unusual(int type) {
    // For each parameter, takes the maximum unless that is the default, in which case it takes the
    // minimum, so each value differs from its default wherever min and max are not both equal to
    // it. i is the parameter's position in Info().params, found from its address, so Params() must
    // iterate that same vector.
    auto transition = CreateTransition(type, false);
    for (const TransitionParam& param : transition->Info().Params()) {
        const int i = int(&param - transition->Info().params.data());
        transition->SetParam(i, param.defaultValue == param.maxValue ? param.minValue : param.maxValue);
    }
    return transition;
}

void AddEveryEdit(CPictureItem& picture) {
    auto text = std::make_unique<CTextEdit>();
    // The text holds bytes above 127 as well as <, & and quotes, so both encoding and escaping are
    // exercised.
    text->text = "Caf\xC3\xA9 <&> \"1\"";
    text->x = 10, text->y = -4, text->cx = 300, text->cy = 40;
    text->faceName = "DejaVu Sans";
    text->fontHeight = -24, text->fontWeight = 700, text->fontItalic = 1, text->fontColor = 0x00123456;
    picture.edits.push_back(std::move(text));
    auto image = std::make_unique<CDecorationEdit>();
    image->imageFile = "/data/decorate_pics/star.png";
    image->x = 1, image->y = 2, image->cx = 3, image->cy = 4;
    picture.edits.push_back(std::move(image));
    auto crop = std::make_unique<CCropEdit>();
    crop->left = 5, crop->top = 6, crop->right = 70, crop->bottom = 80;
    picture.edits.push_back(std::move(crop));
    // EDIT_ROTATE_LEFT90 appears twice, so repeated kinds and their order must survive a save and
    // load.
    for (EditKind kind : {EDIT_ROTATE_LEFT90, EDIT_ROTATE_RIGHT90, EDIT_ROTATE180, EDIT_FLIP_HORIZONTALLY,
                          EDIT_FLIP_VERTICALLY, EDIT_ROTATE_LEFT90})
        picture.edits.push_back(std::make_unique<CPictureEdit>(kind));
}

// Two slideshows with music, pictures of several settings and transitions, and edits of each kind.
std::unique_ptr<CProject> Rich(const Files& files) {
    auto project = files.Fresh();
    project->AddSlideshow("Holiday 2024");
    CSlideshow& holiday = project->Slideshow(0);
    CSlideshowEditor editor(*project, holiday);
    const int types[] = {TRANSITION_BLIND, TRANSITION_CLOCK, TRANSITION_ZOOM, TRANSITION_WIPE};
    // Each picture gets distinct values: tvSystem 0,1,0,1; displaySeconds 4 to 7;
    // transitionSeconds 1 to 4; effectId 1,4,7,10; init type 0 to 3.
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(editor.AddPicture(files.Picture("p" + std::to_string(i) + ".png"), project->setting), 0);
        CPictureItem& picture = holiday.Picture(i);
        picture.setting.tvSystem = i % 2;
        picture.setting.tempPath = files.folder / ("temp" + std::to_string(i));
        picture.setting.effect.displaySeconds = 4 + i;
        picture.setting.effect.transitionSeconds = 1 + i;
        picture.setting.effect.effectId = 3 * i + 1;
        picture.setting.effect.effectInitType = i;
        picture.setting.effect.transition = Unusual(types[i]);
    }
    // Only picture 1 has a rendered file that differs from its original.
    holiday.Picture(1).renderFile = files.Picture("p1-turned.png");
    holiday.Picture(2).brightnessPos = 12;
    holiday.Picture(2).softenTimes = 3;
    AddEveryEdit(holiday.Picture(3));
    // Recomputed after the times change, so frameCount matches the new display and transition
    // times before saving.
    holiday.ComputeLength();
    editor.SetCoverIndex(2);
    EXPECT_EQ(AttachTrack(*project, holiday, files.Music("one.mp3"), project->paths.workingPath), 0);
    // A music name with spaces and & tests escaping of the stored path.
    EXPECT_EQ(AttachTrack(*project, holiday, files.Music("two & three.wav"), project->paths.workingPath), 0);

    project->AddSlideshow("Garden");
    CSlideshow& garden = project->Slideshow(1);
    EXPECT_EQ(CSlideshowEditor(*project, garden).AddPicture(files.Picture("g.png"), project->setting), 0);
    EXPECT_EQ(AttachTrack(*project, garden, files.Music("g.mp3"), project->paths.workingPath), 0);
    return project;
}

}  // namespace

TEST(ProjectFile, SaveThenLoadReproducesTheProject) {
    Files files;
    auto saved = Rich(files);
    ASSERT_TRUE(SaveProject(*saved, true));
    EXPECT_EQ(saved->modified, 0);
    // A save with the second argument true shows exactly one message, a success message naming the
    // file.
    EXPECT_EQ(files.prompter.Texts(), std::vector<std::string>{"Save to '" + files.ProjectFile() + "' Success!"});

    const auto loaded = files.Loaded();
    EXPECT_EQ(Describe(*loaded), Describe(*saved));
    // Both the field dump and the regenerated text must match, so nothing is lost, changed or
    // reordered.
    EXPECT_EQ(ProjectFileText(*loaded), ProjectFileText(*saved));
    // the values that are not stored are rebuilt
    EXPECT_EQ(loaded->Slideshow(0).frameCount, saved->Slideshow(0).frameCount);
    EXPECT_EQ(loaded->Slideshow(0).Picture(3).startText, saved->Slideshow(0).Picture(3).startText);
    EXPECT_EQ(QImage(QString::fromStdString(loaded->Slideshow(0).coverFile)).size(), QSize(80, 60));
    EXPECT_EQ(loaded->currentSlideshow, 1);
    // A loaded project is marked modified 1 and has its last slideshow current.
    EXPECT_EQ(loaded->modified, 1);
    const auto& text = static_cast<const CTextEdit&>(*loaded->Slideshow(0).Picture(3).edits[0]);
    // fontDesc is not stored, so it comes back empty.
    EXPECT_TRUE(text.fontDesc.empty());
}

// Music that is missing when the project is opened plays as the default music, but the project
// still names the file it chose: saving it again keeps that file for when it is back.
TEST(ProjectFile, MusicMissingAtOpeningIsSavedUnderItsOwnPath) {
    Files files;
    auto saved = files.Fresh();
    ASSERT_EQ(saved->AddSlideshow("Show"), 0);
    CSlideshowEditor(*saved, saved->Slideshow(0)).AddPicture(files.Picture("p.png"), saved->setting);
    const std::string chosen = files.Music("away.mp3");
    ASSERT_EQ(AttachTrack(*saved, saved->Slideshow(0), chosen, saved->paths.workingPath), 0);
    ASSERT_TRUE(SaveProject(*saved, true));

    // With the chosen file gone and default.mp3 present, the reopened track plays the default
    // music.
    std::filesystem::rename(chosen, files.folder / "elsewhere.mp3");
    files.Music("default.mp3");
    auto reopened = files.Loaded();
    ASSERT_EQ(reopened->Slideshow(0).AudioTrackCount(), 1);
    EXPECT_EQ(reopened->Slideshow(0).AudioTrack(0).sourcePath, reopened->paths.defaultMusicFile);
    // Saving the reopened project must still write the chosen path; the load after the file is
    // moved back proves this.
    ASSERT_TRUE(SaveProject(*reopened, true));

    std::filesystem::rename(files.folder / "elsewhere.mp3", chosen);
    const auto back = files.Loaded();
    ASSERT_EQ(back->Slideshow(0).AudioTrackCount(), 1);
    EXPECT_EQ(back->Slideshow(0).AudioTrack(0).sourcePath, chosen);
}

TEST(ProjectFile, StoredFormOfSmallProjects) {
    Files files;
    auto project = files.Fresh();
    // Set by hand because a fresh project counts as unchanged, and SaveProject would otherwise
    // write nothing.
    project->modified = 1;
    ASSERT_TRUE(SaveProject(*project, false));
    const std::string folder = files.folder.Path().string();
    // Each element ends in CRLF; an empty slideshow list is written as a self-closing element.
    const std::string head = "<briodvd>\r\n<Preference File>" + folder + "/referenceFile.xml</Preference File>\r\n" +
                             "<Working Path>" + folder + "/Project_1</Working Path>\r\n" + "<Temp Path>" + folder +
                             "/Project_1/temp</Temp Path>\r\n" + "<OutPut Path>" + folder +
                             "/Project_1/Output</OutPut Path>\r\n";
    EXPECT_EQ(Contents(files.ProjectFile()), head + "<brioslideshows/>\r\n<brioMenu/>\r\n</briodvd>\r\n");
    EXPECT_TRUE(files.Loaded()->slideshows.empty());
    EXPECT_TRUE(files.prompter.asked.empty());

    // The < in the name must be stored as &lt;.
    project->AddSlideshow("A<B");
    const std::string picture = files.Picture("a.png");
    ASSERT_EQ(CSlideshowEditor(*project, project->Slideshow(0)).AddPicture(picture, project->setting), 0);
    CPictureSetting& setting = project->Slideshow(0).Picture(0).setting;
    // A blind transition and effect id 20 fix the stored values. The 3 and 2 second times come
    // from the settings the picture was added with, and the blind values 0 and 8 come from
    // CreateTransition.
    setting.effect.transition = CreateTransition(TRANSITION_BLIND, false);
    setting.effect.effectId = 20;
    ASSERT_TRUE(SaveProject(*project, false));
    EXPECT_EQ(Contents(files.ProjectFile()),
              head + "<brioslideshows>\r\n<slideshow>\r\n<name>A&lt;B</name>\r\n<cover index>0</cover index>\r\n" +
                  "<pic>\r\n<strOriginalFile>" + picture + "</strOriginalFile>\r\n<m_strTempFile>" + picture +
                  "</m_strTempFile>\r\n<BRIO_SETTING>\r\n<IS_NTSC>0</IS_NTSC>\r\n<WOKRING_PATH/>\r\n" +
                  "<TEMP_PATH>" + folder + "/Project_1/temp</TEMP_PATH>\r\n<OUTPUT_PATH>" + folder +
                  "/Project_1/Output</OUTPUT_PATH>\r\n<BRIO_EFFECT>\r\n<SINGLE_EFFECT_TIME>3</SINGLE_EFFECT_TIME>\r\n" +
                  "<SINGLE_EFFECT_ID>20</SINGLE_EFFECT_ID>\r\n" +
                  "<SINGLE_EFFECT_INIT_TYPE>0</SINGLE_EFFECT_INIT_TYPE>\r\n" +
                  "<TRANSITIO_EFFECT_TIME>2</TRANSITIO_EFFECT_TIME>\r\n" +
                  "<TRANSITION_EFFECT_SETTING NAME=\"TRANSITION_EFFECT_BLIND\">\r\n" +
                  "<TRANSITION_EFFECT_BLIND_PARAM>\r\n" +
                  "<TRANSITION_EFFECT_BLIND_PARAM_DIRECTION>0</TRANSITION_EFFECT_BLIND_PARAM_DIRECTION>\r\n" +
                  "<TRANSITION_EFFECT_BLIND_WINDOW_NUMBER>8</TRANSITION_EFFECT_BLIND_WINDOW_NUMBER>\r\n" +
                  "</TRANSITION_EFFECT_BLIND_PARAM>\r\n</TRANSITION_EFFECT_SETTING>\r\n</BRIO_EFFECT>\r\n" +
                  "</BRIO_SETTING>\r\n<General/>\r\n</pic>\r\n</slideshow>\r\n</brioslideshows>\r\n" +
                  "<brioMenu/>\r\n</briodvd>\r\n");
}

TEST(ProjectFile, LongFaceNameIsWrittenWholeAndReadBackCut) {
    Files files;
    auto project = Rich(files);
    auto& text = static_cast<CTextEdit&>(*project->Slideshow(0).Picture(3).edits[0]);
    // All 31 characters are written, but reading keeps only the first 30.
    text.faceName = "Abcdefghij Klmnopqrst Uvwxyz123";  // 31 characters
    ASSERT_TRUE(SaveProject(*project, false));
    EXPECT_NE(Contents(files.ProjectFile()).find("<FontName>Abcdefghij Klmnopqrst Uvwxyz123</FontName>"),
              std::string::npos);
    const auto loaded = files.Loaded();
    EXPECT_EQ(static_cast<const CTextEdit&>(*loaded->Slideshow(0).Picture(3).edits[0]).faceName,
              "Abcdefghij Klmnopqrst Uvwxyz12");
}

TEST(ProjectFile, Utf16FileReadsLikeItsUtf8Form) {
    Files files;
    auto project = Rich(files);
    // The saved text is turned into UTF-16 and written low byte first after the two bytes FF FE,
    // so the reader must detect and decode it.
    const std::u16string wide = QString::fromStdString(ProjectFileText(*project)).toStdU16String();
    std::string bytes = "\xFF\xFE";
    for (char16_t unit : wide)
        bytes += {char(unit & 0xFF), char(unit >> 8)};
    EXPECT_EQ(Describe(*files.Read(bytes)), Describe(*project));
}

TEST(ProjectFile, SlideshowsWhosePicturesAreAllMissingDisappear) {
    Files files;
    auto project = files.Fresh();
    // After saving, gone1 and gone2 are deleted, which leaves Show1 with no picture and Show0 with
    // only a.png, although its cover index is 1.
    const std::vector<std::vector<std::string>> pictures{{"a.png", "gone1.png"}, {"gone2.png"}, {"c.png"}};
    for (std::size_t i = 0; i < pictures.size(); ++i) {
        project->AddSlideshow("Show" + std::to_string(i));
        for (const std::string& name : pictures[i])
            CSlideshowEditor(*project, project->Slideshow(int(i))).AddPicture(files.Picture(name), project->setting);
    }
    CSlideshowEditor(*project, project->Slideshow(0)).SetCoverIndex(1);
    ASSERT_TRUE(SaveProject(*project, false));
    std::filesystem::remove(files.folder / "gone1.png");
    std::filesystem::remove(files.folder / "gone2.png");

    const auto loaded = files.Loaded();
    // Show1 is gone and the others keep their order; ExpectConsistent checks that indices are
    // renumbered and that Show0's cover is back in range.
    EXPECT_EQ(ShowsOf(*loaded), (Shows{{"Show0", {"a.png"}}, {"Show2", {"c.png"}}}));
    ExpectConsistent(*loaded);
}

// A slideshow whose name the project refuses gives no slideshow, and its pictures and music go to
// no other one.
TEST(ProjectFile, RefusedSlideshowNamesTakeTheirContentNowhere) {
    Files files;
    const std::string a = Pic(files.Picture("a.png")), b = Pic(files.Picture("b.png"));
    // The music is placed in refused slideshows; the loop below checks that no kept slideshow
    // receives it.
    const std::string music = "<audio><originalFileName>" + files.Music("m.mp3") + "</originalFileName></audio>";
    std::string fifty;
    Shows fiftyShows;
    for (int i = 0; i < 50; ++i) {
        fifty += Show("S" + std::to_string(i), a);
        fiftyShows.push_back({"S" + std::to_string(i), {"a.png"}});
    }
    struct Case {
        const char* what;
        std::string slideshows;
        Shows expected;
    } cases[] = {
        {"same name", Show("Trip", a) + Show("Trip", music + b), {{"Trip", {"a.png"}}}},
        {"same first 15 characters", Show("Summer holidays 2023", a) + Show("Summer holidays 2024", b),
         {{"Summer holidays", {"a.png"}}}},
        {"empty name", Show("", music + a) + Show("Next", b), {{"Next", {"b.png"}}}},
        {"a folder in the name", Show("../../x", a) + Show("Next", b), {{"Next", {"b.png"}}}},
        {"beyond the 50th", fifty + Show("S50", b), fiftyShows},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const auto project = files.Read(files.File(c.slideshows));
        EXPECT_EQ(ShowsOf(*project), c.expected);
        for (const auto& show : project->slideshows)
            EXPECT_TRUE(show->audioTracks.empty());
        ExpectConsistent(*project);
    }
}

TEST(ProjectFile, MissingOrMisplacedRequiredElementStopsTheReader) {
    Files files;
    auto project = Rich(files);
    ASSERT_TRUE(SaveProject(*project, false));
    const std::string saved = Contents(files.ProjectFile());
    // The saved file without the first line of an element after a marker.
    auto without = [&](const std::string& element, const std::string& marker = "<briodvd>") {
        std::string text = saved;
        const std::size_t at = text.find("<" + element, text.find(marker));
        return text.erase(at, text.find("\r\n", at) + 2 - at);
    };
    // "cover index" moved after the music of the second slideshow
    std::string moved = without("cover index", "<name>Garden");
    const std::size_t pic = moved.find("<pic>", moved.find("<name>Garden"));
    moved.insert(pic, "<cover index>0</cover index>\r\n");

    struct Case {
        const char* what;
        std::string text;
        Shows expected;
    } cases[] = {
        {"cover index after audio", moved,
         {{"Holiday 2024", {"p0.png", "p1.png", "p2.png", "p3.png"}}, {"Garden", {}}}},
        {"Working Path", without("Working Path"), {}},
        {"the text of a caption", without("TextContent"),
         {{"Holiday 2024", {"p0.png", "p1.png", "p2.png", "p3.png"}}}},
        {"an effect value in the second slideshow", without("SINGLE_EFFECT_ID", "<name>Garden"),
         {{"Holiday 2024", {"p0.png", "p1.png", "p2.png", "p3.png"}}, {"Garden", {"g.png"}}}},
        {"the second picture's file", without("strOriginalFile", "p0.png</m_strTempFile>"),
         {{"Holiday 2024", {"p0.png"}}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        files.prompter.asked.clear();
        auto read = files.Read(c.text, false);
        EXPECT_EQ(ShowsOf(*read), c.expected);
        ExpectConsistent(*read);
    }
    EXPECT_TRUE(files.prompter.asked.empty());  // a missing element stops silently
}

TEST(ProjectFile, UnreadableFiles) {
    Files files;
    EXPECT_TRUE(files.Loaded(false)->slideshows.empty());  // no file
    EXPECT_TRUE(files.prompter.asked.empty());

    // Cut to 90 characters, the file cannot be parsed, so the reader shows exactly one error
    // prompt and reads no slideshows.
    const auto project = files.Read(files.File(Show("A", Pic(files.Picture("a.png")))).substr(0, 90), false);
    EXPECT_TRUE(project->slideshows.empty());
    EXPECT_EQ(files.prompter.Texts(), std::vector<std::string>{"can not set Doc!"});
}

// Pictures that cannot be added are left out; unknown elements between known ones are skipped; an
// empty rendered file stands for the picture's own.
TEST(ProjectFile, PicturesThatCannotBeAddedAreLeftOut) {
    Files files;
    const std::string a = Pic(files.Picture("a.png"));
    const std::string notPicture = Pic(files.folder.Write("notes.png", "text"));
    const std::string skipped = "<Comment>x</Comment>";
    const std::string b = Pic(files.Picture("b.png"), "");
    const std::string none = Pic(files.folder / "none.png");
    // none.png does not exist and notes.png is text, so both are dropped, and the repeated a.png
    // is left out too, leaving a and b. The cover index 5 is beyond both kept pictures, and
    // ExpectConsistent checks that it ends in range.
    const auto project = files.Read(files.File(Show("A", skipped + none + a + notPicture + a + skipped + b, 5)));
    EXPECT_EQ(ShowsOf(*project), (Shows{{"A", {"a.png", "b.png"}}}));
    const CPictureItem& read = project->Slideshow(0).Picture(1);
    // The IS_NTSC 1 that Pic writes reads back as TV_PAL.
    EXPECT_EQ(read.setting.tvSystem, TV_PAL);
    EXPECT_EQ(read.setting.effect.displaySeconds, 5);
    EXPECT_EQ(read.setting.effect.transition->type, TRANSITION_SPIN);
    // b was given an empty m_strTempFile, which falls back to its original file; a had no such
    // element and also gets its own path.
    EXPECT_EQ(read.renderFile, read.originalFile);
    EXPECT_EQ(project->Slideshow(0).Picture(0).renderFile, files.folder / "a.png");
    ExpectConsistent(*project);
}
