#pragma once

#include <string_view>

// Appends "<time>: <message>\n" to log.txt in the home folder, the time as "%H:%M:%S, %b %d, %Y"
// with English month names. The file is opened, written and closed for every line; a line that
// cannot be written is dropped.
void WriteLog(std::string_view message);
