#pragma once

#include <cstdint>
#include <string>

// Whole seconds as "hh:mm:ss"; hours keep counting past 99.
std::string HmsText(int seconds);
// A file size as shown in lists: "0KB", "12KB", "3MB", "1.5GB".
std::string SizeText(std::uint64_t bytes);
