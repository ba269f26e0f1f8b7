#pragma once

#include <ostream>
#include <string>
#include <vector>

#include "xml/CXmlDocument.h"

// Visits every element from the root in file order with FindNext, Enter and Leave, without
// recursion; visit(depth) is called with the element current. The cursor is reset first.
template <typename Visit>
void WalkElements(CXmlDocument& document, Visit visit) {
    document.ResetPos();
    if (!document.FindNext())
        return;
    int depth = 0;
    for (;;) {
        visit(depth);
        document.Enter();
        ++depth;
        if (document.FindNext())
            continue;
        for (;;) {
            if (!document.Leave())
                return;
            --depth;
            if (document.FindNext())
                break;
        }
    }
}

// One element as the reader sees it.
struct XmlOutlineItem {
    int depth;
    std::string name;
    std::string data;
    bool operator==(const XmlOutlineItem&) const = default;
};

inline void PrintTo(const XmlOutlineItem& item, std::ostream* out) {
    *out << item.depth << ":" << item.name << "=\"" << item.data << "\"";
}

inline std::vector<XmlOutlineItem> Outline(CXmlDocument& document) {
    std::vector<XmlOutlineItem> items;
    WalkElements(document, [&](int depth) {
        items.push_back({depth, document.TagName(), document.Data()});
    });
    return items;
}

// Writes an outline with the writer, starting from an empty document.
inline CXmlDocument Rebuild(const std::vector<XmlOutlineItem>& items) {
    CXmlDocument document;
    document.Parse("");
    int depth = 0;
    for (const XmlOutlineItem& item : items) {
        for (; depth > item.depth; --depth)
            document.Leave();
        if (item.depth > depth) {
            document.Enter();
            ++depth;
        }
        document.AddSibling(item.name, item.data);
    }
    return document;
}
