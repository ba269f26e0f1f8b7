/*
 * Runs FolderImport::Run on folders of generated pictures made under the fixture's home directory,
 * then checks the project it leaves. Each folder passed in becomes at most one slideshow, named
 * after the folder and holding only the readable pictures directly inside it. A folder that yields
 * nothing adds no slideshow and shows no prompt. The tests that loop over cases empty the project
 * first, and the capacity test also clears the recorded prompts, because both outlive a single Run
 * call.
 */
#include <filesystem>

#include "UiFixture.h"
#include "ui/editor/FolderImport.h"

namespace {

class FolderImportTest : public UiFixture {
protected:
    // Creates home/relative with any missing parents and fills it with the given number of blue 40
    // × 30 JPEGs named p0.jpg, p1.jpg and so on. With zero it leaves an empty folder. It returns
    // the folder path, ready to hand to Run.
    std::string Folder(const std::string& relative, int pictures) {
        const std::filesystem::path folder = home.Path() / relative;
        std::filesystem::create_directories(folder);
        for (int i = 0; i < pictures; ++i) {
            QImage image(40, 30, QImage::Format_RGB888);
            image.fill(Qt::blue);
            image.save(QString::fromStdString((folder / ("p" + std::to_string(i) + ".jpg")).string()));
        }
        return folder.string();
    }
};

TEST_F(FolderImportTest, NamesTheSlideshowAfterTheFolderWithPlusesWhileTaken) {
    const struct {
        std::vector<std::string> existing;
        std::string folder;
        std::string name;
    } cases[] = {
        {{}, "Pics/Trip", "Trip"},
        {{"Trip", "Trip+"}, "Pics/Trip", "Trip++"},
        {{"ABCDEFGHIJKLMNO"}, "Pics/ABCDEFGHIJKLMNOPQ", ""},  // never free: no slideshow
    };
    for (const auto& c : cases) {
        // Slideshows left from the previous case would otherwise count as taken names and inflate
        // SlideshowCount.
        project.RemoveAllSlideshows();
        for (const auto& name : c.existing)
            project.AddSlideshow(name);
        // Each case writes two pictures, so any slideshow made must hold exactly 2. In the second
        // case both Trip and Trip+ are taken, so two pluses are needed.
        const FolderImport::Outcome outcome = FolderImport::Run(project, {Folder(c.folder, 2)});
        // The third case expects nothing to be made when the seventeen-letter folder name begins
        // with a fifteen-letter name already in use.
        EXPECT_EQ(outcome.slideshowsMade, c.name.empty() ? 0 : 1) << c.folder;
        EXPECT_EQ(project.SlideshowCount(), int(c.existing.size()) + (c.name.empty() ? 0 : 1));
        if (!c.name.empty()) {
            EXPECT_EQ(project.slideshows.back()->name, c.name);
            EXPECT_EQ(project.slideshows.back()->PictureCount(), 2);
        }
    }
    // Name clashes are settled without asking: no case may prompt.
    EXPECT_TRUE(prompter.asked.empty());
}

TEST_F(FolderImportTest, FoldersWithoutPicturesMakeNothingAndSayNothing) {
    const std::string empty = Folder("Empty", 0);
    // The folder holds only a text file and a subfolder of pictures, and Run must not go down into
    // Sub.
    std::ofstream(empty + "/notes.txt") << "text";
    std::filesystem::create_directories(empty + "/Sub");
    Folder("Empty/Sub", 2);  // pictures below the folder do not count
    const FolderImport::Outcome outcome = FolderImport::Run(project, {empty});
    EXPECT_EQ(outcome.slideshowsMade, 0);
    EXPECT_EQ(project.SlideshowCount(), 0);
    EXPECT_TRUE(prompter.asked.empty());
}

TEST_F(FolderImportTest, BadFilesAreRefusedAndTheRestImported) {
    const std::string folder = Folder("Mixed", 2);
    // Three unreadable files sit beside the two good pictures: a .jpg with garbage content, an
    // empty .png, and the oversized BMP below.
    std::ofstream(folder + "/corrupt.jpg", std::ios::binary) << "\xff\xd8\xff garbage";
    std::ofstream(folder + "/zero.png", std::ios::binary).flush();
    // A BMP header that claims 30000 × 30000 pixels and carries none.
    std::ofstream huge(folder + "/huge.bmp", std::ios::binary);
    const auto put32 = [&huge](std::uint32_t v) { huge.write(reinterpret_cast<const char*>(&v), 4); };
    const auto put16 = [&huge](std::uint16_t v) { huge.write(reinterpret_cast<const char*>(&v), 2); };
    huge << "BM";
    // Declared file size: 54 header bytes plus 30000 × 30000 × 3 pixel bytes, which is
    // 2,700,000,054 and still fits the 32-bit field. The file itself is only the 54-byte header.
    put32(54 + 30000u * 30000u * 3u);
    put32(0);
    put32(54);
    put32(40);
    put32(30000);
    put32(30000);
    put16(1);
    put16(24);
    // Zeroes the six remaining 32-bit fields of the 40-byte info header, which brings the file to
    // 54 bytes.
    for (int i = 0; i < 6; ++i)
        put32(0);
    // Closing flushes the header to disk before Run reads the folder.
    huge.close();
    const FolderImport::Outcome outcome = FolderImport::Run(project, {folder});
    ASSERT_EQ(outcome.slideshowsMade, 1);
    // Only p0.jpg and p1.jpg are kept, and the refused files do not stop the import.
    EXPECT_EQ(project.Slideshow(0).PictureCount(), 2);
}

}  // namespace

namespace {

TEST_F(FolderImportTest, APictureThatPassesTheCapacityIsTakenOutAndTheImportStops) {
    const struct {
        int displaySeconds;
        int slideshows;
        int firstPictures;
        bool told;
    } cases[] = {
        {3, 2, 2, false},
        {200000, 1, 1, true},  // the first picture's display time does not count; the second passes
    };
    for (const auto& c : cases) {
        project.RemoveAllSlideshows();
        prompter.asked.clear();
        project.setting.effect.displaySeconds = c.displaySeconds;
        const FolderImport::Outcome outcome =
            FolderImport::Run(project, {Folder("Cap/First", 2), Folder("Cap/Second", 2)});
        ASSERT_EQ(project.SlideshowCount(), c.slideshows) << c.displaySeconds;
        EXPECT_EQ(project.Slideshow(0).PictureCount(), c.firstPictures);
        EXPECT_EQ(outcome.overCapacity, c.told);
        const auto texts = prompter.Texts();
        EXPECT_EQ(std::count(texts.begin(), texts.end(), "Add too many images then output disk can contain!"),
                  c.told ? 1 : 0);
    }
}

}  // namespace
