#pragma once

#include <condition_variable>
#include <cstddef>
#include <deque>
#include <mutex>

#include "common/FfmpegHandles.h"

// A few frames between the caller and the encoding thread. Push waits while the queue is full, so
// the caller never runs far ahead and memory stays bounded.
class FrameQueue {
public:
    explicit FrameQueue(size_t size) : capacity(size) {}

    // false when the encoding thread has given up; the frame is dropped.
    bool Push(FrameHandle frame);
    // The next frame; nullptr once the queue is closed and empty, or abandoned.
    FrameHandle Pop();
    // No more frames will come; what is queued is still handed out.
    void Close();
    // The encoding thread gives up: queued frames are dropped and Push refuses new ones.
    void Abandon();

private:
    const size_t capacity;
    std::mutex mutex;
    std::condition_variable changed;
    std::deque<FrameHandle> frames;
    bool closed = false;
    bool abandoned = false;
};
