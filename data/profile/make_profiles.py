#!/usr/bin/env python3
"""Writes the output profile catalogue: the group file and one file per profile.

usage: make_profiles.py OUTPUT_FOLDER   (the profile/avoutput folder of the data folder)
"""
import os
import shutil
import sys

GROUP_FOLDER = "video"

VIDEO_BITRATES = ["128", "256", "384", "512", "768", "1000", "1500", "2000", "2500", "3000", "4000", "5000",
                  "6000", "8000", "10000", "12000", "16000", "20000", "30000"]
FRAME_RATES = ["25", "29.97"]
AUDIO_BITRATES = ["64", "96", "128", "160", "192", "224", "256"]
SAMPLE_RATES = ["22050", "32000", "44100", "48000"]
CHANNELS = ["1 (mono)", "2 (stereo)"]
PHONE_SIZES = ["320x240", "480x360", "640x480", "640x360", "960x540"]
HD_SIZES = ["1280x720", "1920x1080", "2560x1440", "3840x2160"]


def profile(name, ext, short, long, vcodecs, size, sizes, vrate, arate, acodecs, samplerate="44100",
            channel="2 (stereo)", framerate="29.97", rates=None, samplerates=None, channels=None, arates=None):
    """One profile: the container, the descriptions and the eight parameters (current value, allowed values)."""
    return {
        "format": name, "ext": ext, "desc_s": short, "desc_l": long,
        "video": [("codec", vcodecs[0], vcodecs), ("size", size, sizes),
                  ("bitrate", vrate, rates or VIDEO_BITRATES), ("framerate", framerate, FRAME_RATES)],
        "audio": [("codec", acodecs[0], acodecs), ("bitrate", arate, arates or AUDIO_BITRATES),
                  ("samplerate", samplerate, samplerates or SAMPLE_RATES), ("channel", channel, channels or CHANNELS)],
    }


# In the order the output page offers them: phones and portable players first, then HD and beyond.
PROFILES = [
    profile("mp4", "mp4", "iPod", "iPod / iPhone video (MP4, 320x240)", ["h264"], "320x240", PHONE_SIZES, "768",
            "128", ["aac"]),
    profile("mp4", "mp4", "Phone", "Phone video (MP4, 640x480)", ["h264"], "640x480", PHONE_SIZES, "1500",
            "128", ["aac"]),
    profile("mp4", "mp4", "Phone wide", "Phone widescreen video (MP4, 640x360)", ["h264"], "640x360", PHONE_SIZES,
            "1500", "128", ["aac"]),
    profile("mp4", "mp4", "Tablet", "Tablet video (MP4, 960x540)", ["h264"], "960x540", PHONE_SIZES, "2500",
            "160", ["aac"]),
    profile("avi", "avi", "DivX/Xvid", "Portable player video (AVI, MPEG-4 Xvid, 640x480)", ["xvid", "mpeg4"],
            "640x480", PHONE_SIZES, "1500", "128", ["mp3"]),
    profile("3gp", "3gp", "3GP", "Mobile phone video (3GP, H.263, 176x144)", ["h263"], "176x144", ["176x144"],
            "256", "12", ["amr_nb"], samplerate="8000", channel="1 (mono)", rates=["128", "256", "384"],
            samplerates=["8000"], channels=["1 (mono)"], arates=["12"]),
    profile("mpg", "mpg", "VCD NTSC", "MPEG-1 video (NTSC, 352x240)", ["mpeg1video"], "352x240", ["352x240"],
            "1150", "224", ["mp2"], rates=["1150", "1500", "2000"], arates=["128", "192", "224"]),
    profile("mpg", "mpg", "VCD PAL", "MPEG-1 video (PAL, 352x288)", ["mpeg1video"], "352x288", ["352x288"],
            "1150", "224", ["mp2"], framerate="25", rates=["1150", "1500", "2000"], arates=["128", "192", "224"]),
    profile("mp4", "mp4", "HD 720p", "HD video (MP4, H.264, 1280x720)", ["h264"], "1280x720", HD_SIZES, "5000",
            "192", ["aac"], samplerate="48000"),
    profile("mp4", "mp4", "Full HD", "Full HD video (MP4, H.264, 1920x1080)", ["h264"], "1920x1080", HD_SIZES,
            "8000", "192", ["aac"], samplerate="48000"),
    profile("mp4", "mp4", "4K", "4K video (MP4, HEVC, 3840x2160)", ["hevc"], "3840x2160", HD_SIZES, "20000",
            "192", ["aac"], samplerate="48000"),
    profile("webm", "webm", "WebM", "Web video (WebM, VP9, 1920x1080)", ["vp9"], "1920x1080", HD_SIZES, "6000",
            "128", ["opus"], samplerate="48000", samplerates=["48000"]),
    profile("mp4", "mp4", "Vertical", "Vertical phone video (MP4, H.264, 1080x1920)", ["h264"], "1080x1920",
            ["1080x1920"], "8000", "192", ["aac"], samplerate="48000"),
    profile("mp4", "mp4", "Square", "Square video (MP4, H.264, 1080x1080)", ["h264"], "1080x1080", ["1080x1080"],
            "6000", "192", ["aac"], samplerate="48000"),
]


def quoted(text):
    return text.replace("&", "&amp;").replace("<", "&lt;").replace(">", "&gt;").replace('"', "&quot;")


def parameter(tag, current, allowed):
    if current not in allowed:
        raise SystemExit(f"{tag}: {current} is not one of {allowed}")
    lines = [f'<{tag} value="{quoted(current)}" list_index="{allowed.index(current)}" '
             f'value_list_count="{len(allowed)}">']
    lines += [f'<value_list value="{quoted(value)}"/>' for value in allowed]
    return lines + [f"</{tag}>"]


def profile_text(p, list_index):
    lines = ['<?xml version="1.0" encoding="utf-8"?>', "<output_profile>",
             f'<format format="{p["format"]}" ext="{p["ext"]}" desc_s="{quoted(p["desc_s"])}" '
             f'desc_l="{quoted(p["desc_l"])}" list_index="{list_index}"/>',
             "<parameters>", "<video>"]
    for tag, current, allowed in p["video"]:
        lines += parameter(tag, current, allowed)
    lines += ["</video>", "<audio>"]
    for tag, current, allowed in p["audio"]:
        lines += parameter(tag, current, allowed)
    lines += ["</audio>", "</parameters>", "</output_profile>"]
    return "\r\n".join(lines) + "\r\n"


def main():
    if len(sys.argv) != 2:
        raise SystemExit(__doc__)
    out = sys.argv[1]
    shutil.rmtree(os.path.join(out, GROUP_FOLDER), ignore_errors=True)
    os.makedirs(os.path.join(out, GROUP_FOLDER))
    with open(os.path.join(out, "profile_group.xml"), "w", newline="") as f:
        f.write('<?xml version="1.0" encoding="utf-8"?>\r\n<av_output_profile_group count="1">\r\n'
                f'<group id="1" desc="Video files" folder="{GROUP_FOLDER}"/>\r\n</av_output_profile_group>\r\n')
    for index, p in enumerate(PROFILES):
        name = f"{index:02d}_{p['desc_s'].lower().replace(' ', '_').replace('/', '_')}.xml"
        with open(os.path.join(out, GROUP_FOLDER, name), "w", newline="") as f:
            f.write(profile_text(p, index))


if __name__ == "__main__":
    main()
