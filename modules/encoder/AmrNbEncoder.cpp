/*
 * Turns mono float audio into AMR-NB packets with opencore-amrnb and hands each packet to the
 * muxer, with a timestamp counted in samples. The constructor picks a mode from the requested bit
 * rate, starts the encoder state and declares the stream's parameters. Encode then converts,
 * encodes and writes exactly one 160-sample frame per call, so there is never anything left over
 * to flush.
 */
#include "AmrNbEncoder.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <iterator>

extern "C" {
#include <opencore-amrnb/interf_enc.h>
}

#include "EncoderError.h"

namespace {

struct AmrMode {
    int bitRate;
    Mode mode;
};

const AmrMode kModes[] = {
    {4750, MR475}, {5150, MR515}, {5900, MR59}, {6700, MR67}, {7400, MR74}, {7950, MR795}, {10200, MR102}, {12200, MR122},
};

// The highest mode within the bit rate; the lowest for less, the highest when none is asked for.
Mode ModeFor(int64_t bitRate) {
    // A bit rate of 0 or less means no choice was made, which gets the 12.2 kbit/s mode.
    if (bitRate <= 0)
        return MR122;
    // The table runs from the lowest rate to the highest, so the last entry not above the request
    // wins: 10000 picks MR795 (7950), and anything below 4750 keeps MR475.
    Mode mode = MR475;
    for (const AmrMode& known : kModes)
        if (known.bitRate <= bitRate)
            mode = known.mode;
    return mode;
}

int RateOf(Mode mode) {
    // Only called with a mode from ModeFor, and every mode it returns is in the table, so find_if
    // finds a match here.
    return std::find_if(std::begin(kModes), std::end(kModes), [mode](const AmrMode& known) {
        return known.mode == mode;
    })->bitRate;
}

// Room for the largest frame (12.2 kbit/s: 31 bytes with its header).
constexpr int kMaxFrameBytes = 32;

}  // namespace

void AmrNbEncoder::StateCloser::operator()(void* encoderState) const {
    Encoder_Interface_exit(encoderState);
}

AmrNbEncoder::AmrNbEncoder(Muxer& output, int64_t bitRate)
    : muxer(output), state(Encoder_Interface_init(0)), mode(ModeFor(bitRate)) {
    // packet is allocated by its member initializer before this body runs, so both checks cover
    // failed allocation.
    if (!state || !packet)
        throw EncoderError("cannot start the AMR-NB encoder");
    stream = muxer.AddStream();
    AVCodecParameters& parameters = *stream->codecpar;
    parameters.codec_type = AVMEDIA_TYPE_AUDIO;
    parameters.codec_id = AV_CODEC_ID_AMR_NB;
    parameters.sample_rate = kRate;
    parameters.frame_size = kFrameSize;
    parameters.bit_rate = RateOf(Mode(mode));
    av_channel_layout_default(&parameters.ch_layout, 1);
    // With a time base of 1/8000, one sample is one tick, so each packet lasts 160 ticks.
    stream->time_base = AVRational{1, kRate};
}

void AmrNbEncoder::Encode(const float* samples, int count) {
    // Zero-filled so that a short last frame is padded with silence; samples past the 160th are
    // ignored.
    short speech[kFrameSize] = {};
    for (int i = 0; i < std::min(count, kFrameSize); ++i)
        speech[i] = short(std::lround(std::clamp(samples[i], -1.0f, 1.0f) * 32767.0f));
    unsigned char coded[kMaxFrameBytes];
    const int size = Encoder_Interface_Encode(state.get(), Mode(mode), speech, coded, 0);
    // A size outside 1..32 means the encode failed or would not fit in coded.
    if (size <= 0 || size > kMaxFrameBytes)
        throw EncoderError("AMR-NB encoding failed");
    Check(av_new_packet(packet.get(), size), "AMR-NB packet");
    std::memcpy(packet->data, coded, size_t(size));
    // Stamps grow by 160 per packet, so the third packet gets 320.
    packet->pts = packet->dts = position;
    packet->duration = kFrameSize;
    position += kFrameSize;
    muxer.Write(*packet, *stream, AVRational{1, kRate});
}
