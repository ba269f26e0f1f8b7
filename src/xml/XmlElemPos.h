#pragma once

// One element of the index: character positions of its tags and links to its relatives.
struct XmlElemPos {
    int startLeft = 0;   // '<' of the start tag
    int startRight = 0;  // '>' of the start tag
    int endLeft = 0;     // '<' of the end tag; the '/' of an empty element
    int endRight = 0;    // '>' of the end tag; startRight for an empty element
    int reserved = 0;
    int parent = 0;
    int firstChild = 0;
    int nextSibling = 0;

    bool IsEmpty() const { return startRight == endLeft + 1; }
};
