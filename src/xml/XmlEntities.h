#pragma once

#include <string>
#include <string_view>

// The five predefined entities; nothing else (no character references) is known.
std::string EscapeXmlContent(std::string_view text);    // < & >
std::string EscapeXmlAttribute(std::string_view text);  // < & > ' "
// An '&' that starts none of the five entities stays as it is.
std::string DecodeXmlEntities(std::string_view text);
