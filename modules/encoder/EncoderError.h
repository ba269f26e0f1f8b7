#pragma once

#include <stdexcept>
#include <string>

// Why the encoder cannot start or go on. It never leaves the module: the entry points turn it into
// a result code and a line in FFmpeg's log.
class EncoderError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Throws when an FFmpeg call returned an error code.
void Check(int result, const std::string& what);
