#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "xml/XmlElemPos.h"
#include "xml/XmlToken.h"

// An XML-like document kept as one text with an element index beside it. Element names end at the
// first space, so names such as "Preference File" round-trip; reading walks the index with a
// cursor, writing inserts text and shifts the index.
class CXmlDocument {
public:
    CXmlDocument();

    // Reading
    bool Parse(std::string_view text);
    bool IsWellFormed() const;
    bool LoadFile(const std::string& path);
    bool FindNext(std::string_view name = {});
    bool Enter();
    bool Leave();
    std::string TagName() const;
    std::string Data() const;
    std::string Attribute(std::string_view name) const;
    // Back to no position, as after Parse: the next FindNext looks for the root again. Lets a
    // document that was just written be read from the start without parsing it again.
    void ResetPos();

    // The cursor, to look ahead and come back.
    struct Cursor {
        int parentPos;
        int mainPos;
        int childPos;
        int onElement;
    };
    Cursor SavePos() const { return {parentPos, mainPos, childPos, onElement}; }
    void RestorePos(const Cursor& cursor);

    // Writing
    bool AddSibling(std::string_view name, std::string_view value);
    bool AddChild(std::string_view name, std::string_view value);
    bool SetAttribute(std::string_view name, std::string_view value);

    const std::string& Text() const { return text; }
    const std::string& Error() const { return error; }

private:
    // ParseDocument and OpenElement return a record index, 0 when the parent has no further
    // child, -1 on an error.
    int ParseDocument();
    int OpenElement(int parent, bool& empty);
    bool CloseElement(int elem);
    int SkipNode(int pos) const;
    int Fail(std::string message, int elem);
    bool Refuse(std::string message);

    int NewRecord();
    XmlToken NameToken(int elem) const;
    // openEnd tells whether the tag ends in an unclosed string or a '=' without value, where an
    // appended attribute would be swallowed.
    XmlToken FindAttribute(int elem, std::string_view name, bool* openEnd = nullptr) const;
    int AddElement(int parent, int after, std::string_view name, std::string_view value);
    void Shift(int from, int delta);
    bool Fits(std::size_t added) const;

    std::string text;
    std::string error;
    std::vector<XmlElemPos> elems;
    int parentPos = 0;
    int mainPos = 0;
    int childPos = 0;
    int freePos = 1;
    int onElement = 0;
};
