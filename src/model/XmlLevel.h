#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>

class CXmlDocument;

// Reads the children of one element in the order a file format gives them. A lookup goes forward
// over unknown elements but never past a known one, so an element out of its place counts as
// missing and the cursor stays where it was.
class XmlLevel {
public:
    // The names stay owned by the caller (a static table).
    XmlLevel(CXmlDocument& xml, std::span<const std::string_view> knownNames)
        : document(xml), known(knownNames) {}

    // Moves onto the next element of that name.
    bool Find(std::string_view name);
    // Its content, when it is there.
    std::optional<std::string> Value(std::string_view name);

private:
    bool IsKnown(std::string_view token) const;

    CXmlDocument& document;
    std::span<const std::string_view> known;
};
