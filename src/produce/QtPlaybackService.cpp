/*
 * Makes playback sessions on the default audio output. Each session decodes its file into a
 * PcmSource and, when run, opens a QAudioSink that pulls samples from it.
 */
#include "produce/QtPlaybackService.h"

#include <QAudioDevice>
#include <QAudioFormat>
#include <QAudioSink>
#include <QMediaDevices>

#include "produce/PcmSource.h"

namespace {

class QtPlaybackSession final : public PlaybackSession {
public:
    explicit QtPlaybackSession(const QAudioDevice& output) : device(output) {}
    ~QtPlaybackSession() override { Stop(); }

    bool Render(const std::string& path) override { return source.Load(path); }
    std::chrono::milliseconds Duration() const override { return source.Duration(); }

    void Run() override {
        QAudioFormat format;
        format.setSampleRate(PcmSource::kSampleRate);
        format.setChannelCount(PcmSource::kChannels);
        format.setSampleFormat(QAudioFormat::Int16);
        // Each Run makes a new sink, replacing any earlier one, with a format that matches what
        // PcmSource produces, so the samples are played as decoded.
        sink = std::make_unique<QAudioSink>(device, format);
        sink->start(&source);
    }

    void Stop() override {
        if (sink)
            sink->stop();
        sink.reset();
    }

private:
    QAudioDevice device;
    PcmSource source;
    std::unique_ptr<QAudioSink> sink;
};

}  // namespace

std::unique_ptr<PlaybackSession> QtPlaybackService::CreateSession() {
    const QAudioDevice output = QMediaDevices::defaultAudioOutput();
    // Without a default output no session is made, which the player logs as a failure and stops
    // playing.
    if (output.isNull())
        return nullptr;
    return std::make_unique<QtPlaybackSession>(output);
}
