/*
 * Pairs a FILE pointer with fclose; a failed fopen gives an empty UniqueFile, and no fclose runs
 * for it.
 */
#pragma once

#include <cstdio>
#include <memory>

struct FileCloser {
    void operator()(std::FILE* file) const { std::fclose(file); }
};

// Owns a C stream.
using UniqueFile = std::unique_ptr<std::FILE, FileCloser>;

inline UniqueFile OpenFile(const char* path, const char* mode) {
    return UniqueFile(std::fopen(path, mode));
}
