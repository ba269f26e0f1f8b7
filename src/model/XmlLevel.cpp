/*
 * Implements ordered child lookup for XmlLevel, with tag names compared through
 * XmlToken::NameMatches.
 */
#include "model/XmlLevel.h"

#include "xml/CXmlDocument.h"
#include "xml/XmlToken.h"

bool XmlLevel::IsKnown(std::string_view token) const {
    for (std::string_view name : known)
        if (XmlToken::NameMatches(token, name))
            return true;
    return false;
}

// The wanted name leaves the cursor on that element; a different known name, or the end of the
// level, restores the cursor to start.
bool XmlLevel::Find(std::string_view name) {
    const CXmlDocument::Cursor start = document.SavePos();
    while (document.FindNext()) {
        const std::string token = document.TagName();
        if (XmlToken::NameMatches(token, name))
            return true;
        if (IsKnown(token))
            break;
    }
    document.RestorePos(start);
    return false;
}

std::optional<std::string> XmlLevel::Value(std::string_view name) {
    if (!Find(name))
        return std::nullopt;
    return document.Data();
}
