/*
 * Drives the video encoder module through its three entry points, which must be called in order:
 * initEncoder opens the output, EncOneFrame takes one I420 frame at a time and closeEncoder
 * finishes the file. The module keeps the open file between these calls, so a frame without a
 * successful init is refused and a failed init makes every later frame and close fail. The tests
 * make soundtracks and frames themselves, then check each output with ffprobe: codecs per
 * container, frame counts, the soundtrack's length and fade, refusals that leave no file, a full
 * disk, and threads left behind.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "encoder/ZenoEncoder.h"
#include "platform/ModuleLibrary.h"
#include "support/MediaProbe.h"
#include "support/TempFolder.h"

// x265 keeps an allocation it never frees; LeakSanitizer reads these suppressions in the sanitizer
// builds and ignores the hook otherwise.
extern "C" const char* __lsan_default_suppressions() { return "leak:libx265\n"; }

namespace {

// A Layer II soundtrack of a 440 Hz tone, as the program's audio preparation makes one.
std::string MakeSoundtrack(const std::string& path, double seconds) {
    // Makes the tone with the ffmpeg program; a failing command fails the test but still returns
    // the path, so the encoder then meets a missing file.
    std::ostringstream command;
    command << "ffmpeg -nostdin -v error -y -f lavfi -i sine=frequency=440:sample_rate=44100:duration=" << seconds
            << " -ac 2 -c:a mp2 -b:a 192k " << Quote(path);
    if (std::system(command.str().c_str()) != 0)
        ADD_FAILURE() << command.str();
    return path;
}

// The decoded audio as mono 16-bit samples at 8000 Hz.
std::vector<short> DecodedAudio(const std::string& path) {
    // Downmixing and resampling to 8000 Hz mono makes a sample index divided by 8000 the time in
    // seconds.
    const std::string bytes =
        CommandOutput("ffmpeg -nostdin -v error -i " + Quote(path) + " -map 0:a:0 -ac 1 -ar 8000 -f s16le -");
    // Two bytes per sample; a trailing odd byte is dropped.
    std::vector<short> samples(bytes.size() / 2);
    std::memcpy(samples.data(), bytes.data(), samples.size() * 2);
    return samples;
}

// Root mean square of the samples in [from, to); to must exceed from and stay within the vector.
double Loudness(const std::vector<short>& samples, size_t from, size_t to) {
    double sum = 0.0;
    for (size_t i = from; i < to; ++i)
        sum += double(samples[i]) * samples[i];
    return std::sqrt(sum / double(to - from));
}

// On Linux, /proc/self/task holds one entry per thread of this process.
size_t Threads() {
    size_t count = 0;
    for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator("/proc/self/task"))
        ++count;
    return count;
}

// What the driver passes for one slideshow, after its codec-name mapping.
struct Profile {
    const char* file;
    int width;
    int height;
    const char* videoCodec;
    // Rates and counts stay as the text the module receives, e.g. "600kb" or "29.97".
    const char* videoRate;
    const char* frameRate;
    const char* audioCodec;
    const char* audioRate;
    const char* sampleRate;
    const char* channels;
};

// A gradient that moves by a few pixels from frame to frame, as I420 with studio-range values.
std::vector<unsigned char> GradientFrame(int width, int height, int index) {
    // I420 holds a full-size luma plane and two quarter-size chroma planes: 320x240 gives 76800 +
    // 2 * 19200 = 115200 bytes.
    std::vector<unsigned char> frame(size_t(width) * size_t(height) * 3 / 2);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            frame[size_t(y) * size_t(width) + size_t(x)] = (unsigned char)(16 + (x + y + 4 * index) % 220);
    // The first quarter-size block after luma is U and the second V; each frame moves them by one
    // in opposite directions.
    std::fill(frame.begin() + width * height, frame.begin() + width * height * 5 / 4, (unsigned char)(90 + index));
    std::fill(frame.begin() + width * height * 5 / 4, frame.end(), (unsigned char)(160 - index));
    return frame;
}

class EncoderModule : public testing::Test {
protected:
    void SetUp() override {
        // Every test needs the module and all three entry points.
        ASSERT_TRUE(module.Loaded()) << module.Error();
        ASSERT_TRUE(init && encodeFrame && close);
    }

    int Init(const Profile& profile, const std::string& output, const std::string& soundtrack) {
        const std::string size = std::to_string(profile.width) + "x" + std::to_string(profile.height);
        // The raw-frame path in.yuv goes first, then the audio options, then the video options and
        // the size, e.g. "320x240".
        return init(profile.width, profile.height, output.c_str(), (temp / "in.yuv").c_str(), soundtrack.c_str(),
                    profile.audioCodec, profile.audioRate, profile.sampleRate, profile.channels, profile.videoCodec,
                    profile.videoRate, size.c_str(), profile.frameRate);
    }

    // Encodes the frames and closes the file; the first non-zero result of a frame, else that of
    // closing it.
    int Encode(const Profile& profile, const std::string& output, const std::string& soundtrack, int frames) {
        // Init's result is not checked: after a failed init every frame and the close fail too, so
        // the failure still reaches the returned value.
        Init(profile, output, soundtrack);
        int result = 0;
        for (int i = 0; i < frames && result == 0; ++i)
            result = encodeFrame(GradientFrame(profile.width, profile.height, i).data());
        const int closed = close();
        // close runs even after a failed frame; a frame's failure is reported in preference to the
        // close's result.
        return result != 0 ? result : closed;
    }

    // The module is declared before the pointers, and members initialise in declaration order, so
    // the library is loaded before Find looks up the symbols.
    const ModuleLibrary module{VISTAMO_DATA_BUILD_DIR "/ZenoEncoder.so"};
    // decltype of the header's declarations gives each pointer the signature the header declares.
    decltype(initEncoder)* init = module.Find<decltype(initEncoder)>("initEncoder");
    decltype(EncOneFrame)* encodeFrame = module.Find<decltype(EncOneFrame)>("EncOneFrame");
    decltype(closeEncoder)* close = module.Find<decltype(closeEncoder)>("closeEncoder");
    TempFolder temp;
};

// The music ends with the video, give or take the codec's last frame and its start-up delay where
// the container cannot state it (MP3 in FLV).
constexpr double kAudioSlack = 0.08;

// The reference MP4 profile; ffprobe reports its 29.97 frame rate as 30000/1001.
const Profile kMp4 = {"clip.mp4", 320, 240, "h264", "600kb", "29.97", "libfaac", "128kb", "44100", "2"};

struct Expected {
    Profile profile;
    const char* videoCodec;
    const char* tag;  // empty: any
    const char* frameRate;
    const char* audioCodec;
    const char* sampleRate;
    const char* channels;
};

// The containers and codecs of the output profiles, and the nearest codec where the container or
// the frame size does not suit the one named.
const Expected kProfiles[] = {
    {kMp4, "h264", "", "30000/1001", "aac", "44100", "2"},
    {{"clip.avi", 640, 480, "libxvid", "1200kb", "25", "libmp3lame", "128kb", "44100", "2"},
     "mpeg4", "XVID", "25/1", "mp3", "44100", "2"},
    {{"clip.3gp", 176, 144, "h263p", "128kb", "25", "libamr_nb", "12.2k", "8000", "1"},
     "h263", "", "25/1", "amr_nb", "8000", "1"},
    {{"wide.3gp", 320, 240, "h263p", "256kb", "15", "libamr_nb", "12.2k", "8000", "1"},
     "mpeg4", "", "15/1", "amr_nb", "8000", "1"},
    {{"clip.mpg", 352, 240, "mpeg1video", "1150kb", "29.97", "mp2", "224kb", "44100", "2"},
     "mpeg1video", "", "30000/1001", "mp2", "44100", "2"},
    {{"clip.webm", 320, 180, "vp9", "400kb", "25", "libfaac", "96kb", "44100", "2"},
     "vp9", "", "25/1", "opus", "48000", "2"},
    {{"clip.mkv", 320, 240, "hevc", "300kb", "25", "libvorbis", "96kb", "48000", "2"},
     "hevc", "", "25/1", "vorbis", "48000", "2"},
    {{"hevc.mp4", 320, 240, "hevc", "300kb", "25", "libfaac", "96kb", "44100", "2"},
     "hevc", "hvc1", "25/1", "aac", "44100", "2"},
    {{"clip.flv", 320, 240, "h263p", "400kb", "25", "libmp3lame", "96kb", "22050", "1"},
     "flv1", "", "25/1", "mp3", "22050", "1"},
    {{"clip.m4v", 320, 240, "mpeg4", "400kb", "30", "libamr_nb", "12.2k", "8000", "1"},
     "mpeg4", "", "30/1", "aac", "8000", "1"},
    {{"clip.mov", 640, 360, "libx264", "800kb", "25", "aac", "kb", "44100", "2"},
     "h264", "", "25/1", "aac", "44100", "2"},
};

}  // namespace

TEST_F(EncoderModule, WritesEachContainerWithTheCodecsItHolds) {
    // The 3 s tone outlasts the 12 frames of every profile (0.48 s at 25 frames a second), so each
    // output must cut the music at the video's end.
    const std::string soundtrack = MakeSoundtrack(temp / "music.mp2", 3.0);
    constexpr int kFrames = 12;
    for (const Expected& expected : kProfiles) {
        const Profile& profile = expected.profile;
        SCOPED_TRACE(profile.file);
        const std::string output = temp / profile.file;
        ASSERT_EQ(Encode(profile, output, soundtrack, kFrames), 0);

        const auto video = ProbeStream(output, "v:0");
        EXPECT_EQ(video.at("codec_name"), expected.videoCodec);
        // An empty tag skips this check.
        if (*expected.tag) {
            EXPECT_EQ(video.at("codec_tag_string"), expected.tag);
        }
        EXPECT_EQ(video.at("width"), std::to_string(profile.width));
        EXPECT_EQ(video.at("height"), std::to_string(profile.height));
        EXPECT_EQ(video.at("r_frame_rate"), expected.frameRate);
        // nb_read_frames counts decoded frames, so no frame may be dropped or duplicated.
        EXPECT_EQ(video.at("nb_read_frames"), std::to_string(kFrames));

        const auto audio = ProbeStream(output, "a:0");
        EXPECT_EQ(audio.at("codec_name"), expected.audioCodec);
        EXPECT_EQ(audio.at("sample_rate"), expected.sampleRate);
        EXPECT_EQ(audio.at("channels"), expected.channels);
        // The video ends one frame duration after its last frame starts; the audio must end there
        // within kAudioSlack.
        EXPECT_NEAR(VideoEnd(output, FrameSeconds(expected.frameRate)) - AudioEnd(output), 0.0, kAudioSlack);
    }
}

TEST_F(EncoderModule, CutsALongSoundtrackAtTheVideosEndWithAFadeOut) {
    const std::string output = temp / "faded.mp4";
    // 60 frames at 30000/1001 frames a second last 2.002 s, well under the 5 s tone.
    ASSERT_EQ(Encode(kMp4, output, MakeSoundtrack(temp / "long.mp2", 5.0), 60), 0);
    const double seconds = 60 * 1001.0 / 30000.0;
    EXPECT_NEAR(AudioEnd(output), seconds, kAudioSlack);

    const std::vector<short> samples = DecodedAudio(output);
    // At 8000 Hz, 2000..4000 covers 0.25 s to 0.5 s and 12400..12800 covers 1.55 s to 1.6 s, near
    // the middle of the last second (1.002 s to 2.002 s); the last 160 samples are the final 20
    // ms.
    ASSERT_GT(samples.size(), 12000u);
    const double full = Loudness(samples, 2000, 4000);        // before the fade
    const double fading = Loudness(samples, 12400, 12800);    // the middle of the last second
    const double last = Loudness(samples, samples.size() - 160, samples.size());
    EXPECT_GT(full, 1000.0);
    // Mid-fade loudness must be about half the full level, and the very end nearly silent.
    EXPECT_NEAR(fading / full, 0.5, 0.15);
    EXPECT_LT(last / full, 0.05);
}

TEST_F(EncoderModule, GivesTheVideoASoundtrackOfItsLengthWhateverTheMusic) {
    struct Music {
        const char* name;
        double seconds;  // < 0: no file; 0: an empty file
    };
    const Music kMusic[] = {{"short.mp2", 0.3}, {"empty.mp2", 0.0}, {"missing.mp2", -1.0}};
    for (const Music& music : kMusic) {
        SCOPED_TRACE(music.name);
        std::string soundtrack = temp / music.name;
        // A positive length gets a tone, zero an empty file, and a negative length no file at all.
        if (music.seconds > 0.0)
            MakeSoundtrack(soundtrack, music.seconds);
        else if (music.seconds == 0.0)
            temp.Write(music.name, "");
        const std::string output = temp / (std::string(music.name) + ".mp4");
        ASSERT_EQ(Encode(kMp4, output, soundtrack, 30), 0);
        // Whether the music is short, empty or missing, the audio lasts as long as the 30 frames:
        // 30 * 1001 / 30000 = 1.001 s.
        EXPECT_NEAR(AudioEnd(output), 30 * 1001.0 / 30000.0, kAudioSlack);
    }
}

TEST_F(EncoderModule, RefusesEveryFrameWhenTheFileCannotBeMade) {
    // With no file open, a frame is refused.
    EXPECT_NE(encodeFrame(GradientFrame(320, 240, 0).data()), 0) << "a frame before any file";

    const std::string soundtrack = MakeSoundtrack(temp / "music.mp2", 1.0);
    // 4096 copies of one byte value, which no decoder reads as audio.
    const std::string noise = temp.Write("noise.mp2", std::string(4096, '\x5a'));
    struct Case {
        const char* what;
        Profile profile;
        std::string output;
        std::string music;
    };
    Profile odd = kMp4;
    odd.width = 321;
    Profile noRate = kMp4;
    noRate.frameRate = "fast";
    Profile unknownCodec = kMp4;
    unknownCodec.videoCodec = "no-such-codec";
    const Case kCases[] = {
        {"missing folder", kMp4, temp / "gone/clip.mp4", soundtrack},
        {"unknown container", kMp4, temp / "clip.xyz", soundtrack},
        {"odd frame width", odd, temp / "odd.mp4", soundtrack},
        {"no frame rate", noRate, temp / "rate.mp4", soundtrack},
        {"soundtrack that is no audio", kMp4, temp / "noise.mp4", noise},
    };
    for (const Case& test : kCases) {
        SCOPED_TRACE(test.what);
        // Init fails in each case, and from then on repeated frames and the close must fail as
        // well, with no partial output left at the path.
        EXPECT_NE(Init(test.profile, test.output, test.music), 0);
        const auto frame = GradientFrame(test.profile.width, test.profile.height, 0);
        EXPECT_NE(encodeFrame(frame.data()), 0);
        EXPECT_NE(encodeFrame(frame.data()), 0);
        EXPECT_NE(close(), 0);
        EXPECT_FALSE(std::filesystem::exists(test.output));
    }

    SCOPED_TRACE("a codec name no one knows gets the container's own codec");
    // An unknown video codec name falls back to the container's own codec: h264 for MP4.
    ASSERT_EQ(Encode(unknownCodec, temp / "own.mp4", soundtrack, 3), 0);
    EXPECT_EQ(ProbeStream(temp / "own.mp4", "v:0").at("codec_name"), "h264");
}

TEST_F(EncoderModule, FailsFramesOnceTheDiskIsFullAndLeavesNoFile) {
    const std::string output = temp / "full.avi";
    // Writes through the link go to /dev/full, which on Linux fails every write with no space left
    // on the device.
    std::filesystem::create_symlink("/dev/full", output);
    // Noise at a high bit rate fills the output's buffer within a few frames.
    Profile noisy = kMp4;
    // mpeg4 at 8000 kb a second of noisy frames produces much data within a few frames.
    noisy.videoCodec = "mpeg4";
    noisy.videoRate = "8000kb";
    Init(noisy, output, "");
    std::vector<unsigned char> frame(size_t(noisy.width) * size_t(noisy.height) * 3 / 2);
    unsigned state = 1;
    int result = 0;
    // Up to 300 frames, stopping at the first refusal.
    for (int i = 0; i < 300 && result == 0; ++i) {
        for (unsigned char& value : frame)
            value = (unsigned char)(16 + ((state = state * 1103515245u + 12345u) >> 16) % 220);
        result = encodeFrame(frame.data());
    }
    EXPECT_NE(close(), 0);
    EXPECT_NE(result, 0);
    // The disk-full failure must come as a code other than 1 and 2.
    EXPECT_NE(result, 1);
    EXPECT_NE(result, 2);
    // symlink_status looks at the link itself, so this checks that the link was removed, not
    // /dev/full.
    EXPECT_FALSE(std::filesystem::exists(std::filesystem::symlink_status(output)));
}

TEST_F(EncoderModule, LeavesNoThreadRunningAfterClosing) {
#if defined(__SANITIZE_THREAD__)
    GTEST_SKIP() << "ThreadSanitizer starts a thread of its own on the way";
#endif
    // Threads are counted before the encoder runs, so any thread it leaves after closing raises
    // the count.
    const size_t before = Threads();
    const Profile hevc = {"threads.mkv", 320, 240, "hevc", "300kb", "25", "libfaac", "96kb", "44100", "2"};
    // HEVC in Matroska, encoded with a soundtrack, then closed before the second count.
    ASSERT_EQ(Encode(hevc, temp / hevc.file, MakeSoundtrack(temp / "music.mp2", 1.0), 5), 0);
    EXPECT_EQ(Threads(), before);
}
