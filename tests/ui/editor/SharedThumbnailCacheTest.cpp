
/*
 * Checks the shared thumbnail cache that ThumbnailMaker writes to under the home cache folder:
 * where entries live, how they are tagged, and when they are reused. Make writes an entry that
 * EntryFor locates. A later Make returns that entry while the photo's modification time matches
 * its tag, and draws from the photo again once the time differs.
 */
#include <filesystem>

#include "UiFixture.h"
#include "ui/editor/SharedThumbnailCache.h"
#include "ui/editor/ThumbnailMaker.h"

namespace fs = std::filesystem;

namespace {

using SharedThumbnailCacheTest = UiFixture;

TEST_F(SharedThumbnailCacheTest, WritesTaggedEntriesAndReadsThemOnlyWhileTheFileIsUnchanged) {
    const std::string photo = WritePicture(home, "photo with space.png", 640, 480, Qt::red);
    EXPECT_EQ(SharedThumbnailCache::Folder(), home.Path() / "cache" / "thumbnails" / "normal");
    EXPECT_EQ(SharedThumbnailCache::UriOf(photo).rfind("file:///", 0), 0u);
    EXPECT_NE(SharedThumbnailCache::UriOf(photo).find("photo%20with%20space.png"), std::string::npos);

    ASSERT_TRUE(ThumbnailMaker::Make(photo, QSize(80, 60)));
    const fs::path entry = SharedThumbnailCache::EntryFor(photo);
    ASSERT_TRUE(fs::exists(entry));
    EXPECT_EQ(fs::status(entry).permissions() & fs::perms::all, fs::perms::owner_read | fs::perms::owner_write);
    const QImage stored(QString::fromStdString(entry.string()));
    // A 640 × 480 photo is stored at 128 × 96, whatever size Make was asked for.
    EXPECT_EQ(stored.size(), QSize(128, 96));
    EXPECT_EQ(stored.text("Thumb::URI").toStdString(), SharedThumbnailCache::UriOf(photo));
    // The tag holds the photo's modification time in whole seconds since the system clock's epoch,
    // converted from the filesystem clock.
    EXPECT_EQ(stored.text("Thumb::MTime").toLongLong(),
              std::chrono::duration_cast<std::chrono::seconds>(
                  std::chrono::file_clock::to_sys(fs::last_write_time(photo)).time_since_epoch())
                  .count());

    // A warm entry is what the list shows: one painted blue stands in for the red photo.
    QImage blue = stored;
    blue.fill(Qt::blue);
    // The photo is red, so a blue result can only come from the cache.
    SharedThumbnailCache::Write(photo, blue);
    const struct {
        const char* step;
        QColor centre;
    } steps[] = {{"cached", Qt::blue}, {"file changed", Qt::green}};
    for (const auto& s : steps) {
        if (QColor(s.centre) == QColor(Qt::green)) {
            WritePicture(home, "photo with space.png", 640, 480, Qt::green);
            // The tag has one-second resolution, so the time is moved five seconds ahead to make
            // sure the rewritten file no longer matches it.
            fs::last_write_time(photo, fs::last_write_time(photo) + std::chrono::seconds(5));
        }
        const auto thumbnail = ThumbnailMaker::Make(photo, QSize(80, 60));
        ASSERT_TRUE(thumbnail) << s.step;
        EXPECT_EQ(thumbnail->pixelColor(40, 30), s.centre) << s.step;
    }
}

}  // namespace
