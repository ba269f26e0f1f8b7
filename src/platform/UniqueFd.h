/*
 * Closes its descriptor on destruction, on Reset and on move assignment. A negative value means no
 * descriptor is owned, and a moved-from object holds -1.
 */
#pragma once

#include <unistd.h>

#include <utility>

// Owns a POSIX file descriptor.
class UniqueFd {
public:
    explicit UniqueFd(int descriptor = -1) : fd(descriptor) {}
    ~UniqueFd() { Reset(); }
    UniqueFd(UniqueFd&& other) noexcept : fd(std::exchange(other.fd, -1)) {}
    // The current descriptor is closed before the other's is taken, and the self-check keeps a
    // self-move from closing it.
    UniqueFd& operator=(UniqueFd&& other) noexcept {
        if (this != &other) {
            Reset();
            fd = std::exchange(other.fd, -1);
        }
        return *this;
    }
    UniqueFd(const UniqueFd&) = delete;
    UniqueFd& operator=(const UniqueFd&) = delete;

    bool Valid() const { return fd >= 0; }
    int Get() const { return fd; }
    // Gives up ownership without closing.
    int Release() { return std::exchange(fd, -1); }
    void Reset() {
        if (fd >= 0)
            ::close(fd);
        fd = -1;
    }

private:
    int fd;
};
