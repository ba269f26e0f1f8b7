#pragma once

#include <string>
#include <string_view>

// Converts UTF-16 little-endian bytes to UTF-8, stopping at the first zero code unit. A lone
// surrogate becomes U+FFFD; an odd trailing byte is not a code unit and is dropped.
std::string Utf16LeToUtf8(std::string_view bytes);
