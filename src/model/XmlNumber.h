#pragma once

#include <string_view>

// A stored number: optional leading whitespace and sign, then the leading decimal digits; text
// without digits gives 0. Values beyond the int range saturate.
int XmlNumber(std::string_view text);
