#pragma once

#include <QIODevice>

#include <chrono>
#include <memory>
#include <string>
#include <vector>

// A music file decoded with FFmpeg into 16-bit stereo samples at 44100 Hz, read as a stream by
// the audio output.
class PcmSource final : public QIODevice {
public:
    static constexpr int kSampleRate = 44100;
    static constexpr int kChannels = 2;

    PcmSource();
    ~PcmSource() override;

    // false when the file holds no audio we can decode or its length is unknown.
    bool Load(const std::string& path);
    std::chrono::milliseconds Duration() const { return duration; }

    bool isSequential() const override { return true; }

protected:
    qint64 readData(char* data, qint64 maxSize) override;
    qint64 writeData(const char*, qint64) override { return -1; }

private:
    struct Decoder;
    bool DecodeMore();

    std::unique_ptr<Decoder> decoder;
    std::vector<char> pending;
    std::size_t pendingStart = 0;
    std::chrono::milliseconds duration{0};
};
