/*
 * Holds the tables that turn a codec name from the settings into FFmpeg encoder names to try, best
 * first. It also holds the private options set on some encoders before they open. Lookups are
 * exact, case-sensitive matches on the codec text. A name found in no family comes back alone,
 * just as it was given.
 */
#include "EncoderChoices.h"

#include <array>
#include <string>

namespace {

struct Family {
    std::string_view codec;
    // Up to four names per family; unused slots stay empty and Names drops them.
    std::array<std::string_view, 4> encoders;
};

// For example, "h263p" yields h263p, h263, flv and mpeg4, in that order.
const Family kVideoFamilies[] = {
    {"libxvid", {"libxvid", "mpeg4"}},
    {"xvid", {"libxvid", "mpeg4"}},
    {"mpeg4", {"mpeg4", "libxvid"}},
    // "flv" is Sorenson H.263, the one Flash players know.
    {"h263p", {"h263p", "h263", "flv", "mpeg4"}},
    {"h263", {"h263", "h263p", "flv", "mpeg4"}},
    {"h264", {"libx264"}},
    {"libx264", {"libx264"}},
    {"hevc", {"libx265"}},
    {"h265", {"libx265"}},
    {"libx265", {"libx265"}},
    {"vp9", {"libvpx-vp9"}},
    {"libvpx-vp9", {"libvpx-vp9"}},
    {"av1", {"libsvtav1", "libaom-av1", "librav1e"}},
    {"mpeg1video", {"mpeg1video", "mpeg2video"}},
    {"mpeg2video", {"mpeg2video", "mpeg1video"}},
};

const Family kAudioFamilies[] = {
    {"libfaac", {"aac"}},
    {"aac", {"aac"}},
    {"libmp3lame", {"libmp3lame", "libshine"}},
    {"mp3", {"libmp3lame", "libshine"}},
    {"mp2", {"mp2", "libtwolame"}},
    {"libamr_nb", {kAmrNbEncoder}},
    {"amr_nb", {kAmrNbEncoder}},
    {"libvorbis", {"libvorbis"}},
    {"vorbis", {"libvorbis"}},
    {"libopus", {"libopus"}},
    {"opus", {"libopus"}},
};

// One private option for one encoder name; the key and value go into the dictionary as given.
struct Option {
    std::string_view encoder;
    const char* key;
    const char* value;
};

// x264 looks 20 frames ahead rather than 40: at 720p that keeps it near 200 MB instead of 270 MB,
// for a bit-rate spread that is hardly different.
const Option kOptions[] = {
    {"libx264", "x264-params", "log=0:rc-lookahead=20"},
    {"libx265", "x265-params", "log-level=error"},
    {"libvpx-vp9", "deadline", "good"},
    {"libvpx-vp9", "cpu-used", "4"},
    {"libvpx-vp9", "row-mt", "1"},
    {"libaom-av1", "cpu-used", "6"},
    {"libaom-av1", "row-mt", "1"},
    {"libsvtav1", "preset", "8"},
};

// Returns the first family whose codec matches, without its empty slots, so "av1" gives three
// names. An unknown codec, even an empty one, gives a list holding just that text.
template <size_t N>
std::vector<std::string_view> Names(const Family (&families)[N], std::string_view codec) {
    for (const Family& family : families)
        if (family.codec == codec) {
            std::vector<std::string_view> names;
            for (std::string_view name : family.encoders)
                if (!name.empty())
                    names.push_back(name);
            return names;
        }
    return {codec};
}

}  // namespace

std::vector<std::string_view> VideoEncoderNames(std::string_view codec) {
    return Names(kVideoFamilies, codec);
}

std::vector<std::string_view> AudioEncoderNames(std::string_view codec) {
    return Names(kAudioFamilies, codec);
}

// Several entries can match one encoder (libvpx-vp9 gets three). Each is set with flags 0, which
// replaces any earlier value for the same key. An encoder with no entry leaves the dictionary
// untouched.
void AddEncoderOptions(std::string_view encoder, AVDictionary** options) {
    for (const Option& option : kOptions)
        if (option.encoder == encoder)
            av_dict_set(options, option.key, option.value, 0);
}
