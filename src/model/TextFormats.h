#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

// Whole seconds as "hh:mm:ss"; hours keep counting past 99.
std::string HmsText(int seconds);
// A file size as shown in lists: "0KB", "12KB", "3MB", "1.5GB".
std::string SizeText(std::uint64_t bytes);
// The first `count` characters of a UTF-8 text; never splits a character.
std::string FirstCharacters(const std::string& text, std::size_t count);
