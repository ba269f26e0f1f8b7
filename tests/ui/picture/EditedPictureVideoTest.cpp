/*
 * Checks end to end that a crop, a caption and clip art made in the picture dialog appear in an
 * encoded video. The test paints a blue photo with a green top band and a red-on-black clip art,
 * edits the second picture through the dialog and saves it. It then sets still timings and an h264
 * profile on the slideshow directly and encodes it with EncodeSlideshow. DecodedFrame extracts one
 * late frame as raw RGB through ffmpeg, and the checks count coloured pixels in regions whose
 * positions follow from the view-to-frame offset of (80, 60).
 */
#include <QImage>
#include <QPainter>

#include <filesystem>

#include "PictureDialogTest.h"
#include "model/COutputProfile.h"
#include "model/ImageEffect.h"
#include "produce/EncodingDriver.h"
#include "support/MediaProbe.h"

namespace {

struct Rgb {
    int r, g, b;
};

// One decoded frame of the video, as rows of RGB pixels.
class DecodedFrame {
public:
    DecodedFrame(const std::string& video, double seconds, int frameWidth, int frameHeight)
        : width(frameWidth), height(frameHeight) {
        // ffmpeg seeks to the given second, decodes one frame to stdout as packed rgb24, and the
        // output is kept as bytes. The width and height must match the encoded frame, since
        // nothing in the raw output gives them.
        bytes = CommandOutput("ffmpeg -nostdin -v error -ss " + std::to_string(seconds) + " -i " + Quote(video) +
                              " -frames:v 1 -f rawvideo -pix_fmt rgb24 -");
    }
    // A full 640 × 480 frame is 921600 bytes; anything else means the decode failed or the size is
    // wrong.
    bool Complete() const { return bytes.size() == std::size_t(width) * std::size_t(height) * 3; }
    Rgb At(int x, int y) const {
        // Pixels are row-major, three bytes each, with no bounds check, so callers check Complete
        // first and stay inside the frame.
        const std::size_t at = (std::size_t(y) * std::size_t(width) + std::size_t(x)) * 3;
        // The casts make bytes read from a plain char string come out as 0–255.
        return {std::uint8_t(bytes[at]), std::uint8_t(bytes[at + 1]), std::uint8_t(bytes[at + 2])};
    }
    int Count(const QRect& area, bool (*matches)(Rgb)) const {
        int count = 0;
        // QRect's bottom and right are inclusive, so QRect(120, 100, 400, 50) covers x 120–519 and
        // y 100–149.
        for (int y = area.top(); y <= area.bottom(); ++y)
            for (int x = area.left(); x <= area.right(); ++x)
                count += matches(At(x, y));
        return count;
    }

private:
    int width, height;
    std::string bytes;
};

// The thresholds are loose so that the colour shifts of lossy encoding still classify.
bool Yellow(Rgb c) { return c.r > 170 && c.g > 170 && c.b < 110; }
bool Red(Rgb c) { return c.r > 150 && c.g < 90 && c.b < 90; }
bool Blue(Rgb c) { return c.b > 140 && c.r < 80 && c.g < 80; }

}  // namespace

TEST_F(PictureDialogTest, AnEditedPictureShowsItsCropCaptionAndClipArtInTheVideo) {
    // A blue photo with a green band that the crop cuts away.
    QImage photo(640, 480, QImage::Format_RGB888);
    photo.fill(QColor(0, 0, 200));
    QPainter(&photo).fillRect(0, 0, 640, 60, Qt::green);
    const std::string photoPath = home / "photo.png";
    ASSERT_TRUE(photo.save(QString::fromStdString(photoPath)));
    QImage art(60, 60, QImage::Format_RGB888);
    art.fill(Qt::black);
    QPainter(&art).fillRect(10, 10, 40, 40, Qt::red);
    const std::string artPath = home / "art.png";
    ASSERT_TRUE(art.save(QString::fromStdString(artPath)));
    // The edited picture comes second: a slideshow's first picture only fades in.
    AddPictures({WritePicture(home, "first.png", 64, 48, Qt::gray), photoPath});

    Open(1);
    Click("CircleButton");
    // The frame starts below the green band (y 0–59), and 480 × 360 is exactly 4:3.
    Canvas().Crop().SetFrame(QRect(80, 80, 480, 360));  // below the green band, 4:3
    Click("CropButton");
    Canvas().ApplyFont(CaptionFont{"Arial", -40, 700, false, false, 1});
    Canvas().ApplyColour(0x00FFFF);  // yellow
    Click("AddTextButton");
    CaptionItem& caption = static_cast<CaptionItem&>(*Canvas().Items().All()[0]);
    caption.SetText("HELLO");
    caption.SetFont(CaptionFont{"Arial", -40, 700, false, false, 1});
    // The box is placed in view coordinates; with the (80, 60) offset its top-left lands at (120,
    // 100), which is where the caption region checked below begins.
    caption.box = QRect(40, 40, 400, 44);
    Canvas().AddClipArt(artPath);
    // The clip art's 60 × 60 box at (300, 200) lands at (380, 260) in the frame, so its red
    // square, at 10–50 inside the art, covers about 390–429 by 270–309.
    Canvas().Items().All()[1]->box.moveTo(300, 200);
    Click("SaveButton");
    // Saving the edits produces a separate rendered file, which the encoder uses instead of the
    // photo.
    ASSERT_NE(Picture(1).renderFile, photoPath);
    dialog.reset();

    CSlideshow& show = project.Slideshow(0);
    for (const auto& picture : show.pictures) {
        // With no effect, 3 s of display and 1 s of transition, the end of the video shows the
        // edited picture still.
        picture->setting.effect.effectId = EFFECT_NONE;
        picture->setting.effect.displaySeconds = 3;
        picture->setting.effect.transitionSeconds = 1;
        picture->setting.tvSystem = 1;
    }
    show.ComputeLength();
    show.outputFile = home / "edited.mp4";
    show.audioFile = home / "no-music.mp2";
    COutputProfile profile;
    const char* const texts[] = {"h264", "640x480", "2000", "25", "aac", "128", "44100", "2 (stereo)"};
    // Profile parameters 1 to 8 take the texts in array order.
    for (int no = 1; no <= 8; ++no)
        profile.Param(no)->current.text = texts[no - 1];
    CProductionJob job;
    job.slideshow = &show;
    job.profile = &profile;
    job.tvSystem = 1;
    // On failure, the encoder's log is printed.
    ASSERT_EQ(EncodeSlideshow(job), 0) << CommandOutput("cat " + Quote(home / "log.txt"));

    // The 480 × 360 crop shows centred in the 640 × 480 frame: view pixels plus (80, 60).
    // Near the end, where the picture shows still.
    const int frames = std::stoi(ProbeStream(show.outputFile, "v:0").at("nb_read_frames"));
    // More than 75 frames at 25 fps is over 3 s; the frame read is ten frames, 0.4 s, before the
    // end.
    ASSERT_GT(frames, 75);
    const DecodedFrame frame(show.outputFile, (frames - 10) / 25.0, 640, 480);
    ASSERT_TRUE(frame.Complete());
    EXPECT_EQ(frame.Count(QRect(0, 0, 640, 480), [](Rgb c) { return c.g > 150 && c.r < 100; }), 0);  // cropped away
    EXPECT_TRUE(Blue(frame.At(100, 400)));
    EXPECT_GT(frame.Count(QRect(120, 100, 400, 50), Yellow), 400);  // the caption
    EXPECT_EQ(frame.Count(QRect(80, 200, 480, 220), Yellow), 0);
    // The 30 × 30 region holds 900 pixels, so more than 800 red ones means the square came
    // through.
    EXPECT_GT(frame.Count(QRect(395, 275, 30, 30), Red), 800);  // the clip-art
    EXPECT_TRUE(Blue(frame.At(383, 265)));                        // its black background let the photo through
}
