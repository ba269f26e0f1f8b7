/*
 * Parses XML text into a flat array of element records. Each record holds offsets into the text
 * for its start and end tags, plus parent, first-child and next-sibling links; record 0 stands for
 * the document itself. A cursor of parent, main and child positions walks these links: FindNext
 * searches siblings, Enter moves down a level and Leave moves back up. Edits change the text in
 * place and then Shift every stored offset at or after the change, so the records stay valid
 * without a reparse. A failed Parse leaves an empty document and an error message.
 */
#include "xml/CXmlDocument.h"

#include <algorithm>
#include <climits>
#include <filesystem>
#include <fstream>
#include <system_error>
#include <utility>

#include "xml/Utf16.h"
#include "xml/XmlEntities.h"

// The special characters are all ASCII, so scanning byte by byte never splits a UTF-8 character.

namespace {

// Positions are 32-bit; keeping the text at half their range leaves room for every offset.
constexpr std::size_t kMaxLength = INT_MAX / 2;
constexpr const char* kTooLarge = "Document too large";
constexpr std::string_view kCdataOpen = "<![CDATA[";
constexpr std::string_view kLineEnd = "\r\n";

// Names the writer accepts: those that read back as the same element or attribute.
bool IsWritableName(std::string_view name, bool spaces) {
    // A leading space character is refused. Quotes, special characters and space characters inside
    // the name are refused too, except plain spaces when `spaces` is true, as it is for element
    // names.
    if (name.empty() || XmlToken::IsSpace(name.front()))
        return false;
    return std::none_of(name.begin(), name.end(), [spaces](char c) {
        return c == '"' || c == '\'' || XmlToken::IsSpecial(c) ||
               (XmlToken::IsSpace(c) && !(spaces && c == ' '));
    });
}

}  // namespace

CXmlDocument::CXmlDocument() = default;

bool CXmlDocument::Parse(std::string_view source) {
    // The text is cleared first, so a refused document does not keep its old content.
    if (source.size() > kMaxLength) {
        text.clear();
        return Refuse(kTooLarge);
    }
    std::string copy(source);  // source may view our own text
    text.swap(copy);
    error.clear();
    // Records are sized ahead from the text, one per 64 bytes plus 8; for example, 6400 bytes give
    // 108, and NewRecord grows the array past that when needed.
    const std::size_t records = text.size() / 64 + 8;
    if (elems.size() < records)
        elems.resize(records);
    // Record 0 is the document; during parsing its endLeft is the scan position for top-level
    // content.
    elems[0] = XmlElemPos{};
    freePos = 1;
    ResetPos();

    // ParseDocument returns the root's record, 0 when the text opens with an end tag, or -1 with
    // `error` set. Only the first top-level element is read, and text after its end is ignored.
    const int root = ParseDocument();
    if (root > 0) {
        elems[0].firstChild = root;
        return true;
    }
    if (root == 0)
        error = "Element tag not found";  // the text begins with an end tag
    return Refuse(error);
}

// Leaves an empty document at the start position: record 0 has no child, so IsWellFormed is false.
// The text is kept unless the caller has cleared it.
bool CXmlDocument::Refuse(std::string message) {
    error = std::move(message);
    if (!elems.empty())
        elems[0] = XmlElemPos{};
    freePos = 1;
    ResetPos();
    return false;
}

void CXmlDocument::RestorePos(const Cursor& cursor) {
    parentPos = cursor.parentPos;
    mainPos = cursor.mainPos;
    childPos = cursor.childPos;
    onElement = cursor.onElement;
}

bool CXmlDocument::IsWellFormed() const { return !elems.empty() && elems[0].firstChild != 0; }

bool CXmlDocument::LoadFile(const std::string& path) {
    std::error_code failed;
    // With an error_code, file_size reports failure instead of throwing; a missing file returns
    // false and leaves the previous document untouched.
    const std::uintmax_t size = std::filesystem::file_size(path, failed);
    if (failed)
        return false;
    // Sizes above INT_MAX are refused before reading; Parse then applies its own tighter limit of
    // half that.
    if (size > static_cast<std::uintmax_t>(INT_MAX)) {
        text.clear();
        return Refuse(kTooLarge);
    }
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return false;
    const auto n = static_cast<std::streamsize>(size);
    std::string bytes(static_cast<std::size_t>(n), '\0');
    if (!in.read(bytes.data(), n))
        return false;

    std::string content;
    // A little-endian byte-order mark selects conversion from UTF-16; the mark itself is dropped.
    if (bytes.size() >= 2 && bytes[0] == '\xFF' && bytes[1] == '\xFE')
        content = Utf16LeToUtf8(std::string_view(bytes).substr(2));
    else
        content = bytes.substr(0, bytes.find('\0'));  // 8-bit text ends at its first zero byte
    // A file whose text is much shorter than its bytes is not text of ours (say, UTF-16 without
    // its byte-order mark).
    if (static_cast<long long>(content.size()) < static_cast<long long>(n / 2 - 20))
        return false;
    return Parse(content);
}

// Builds the tree without recursion. Each opened element is pushed onto a stack. Each finished
// element is linked as the last child of the element on top, and that element's scan position
// moves past the child's end.
int CXmlDocument::ParseDocument() {
    struct Open {
        int elem;
        int lastChild;
    };
    // Open elements live on this stack rather than the call stack, so nesting depth is bounded
    // only by the text's length.
    std::vector<Open> open;
    int parent = 0;
    for (;;) {
        bool empty = false;
        int done = OpenElement(parent, empty);
        if (done < 0)
            return -1;
        // A start tag that is not empty becomes the new parent, and the next tag is looked for
        // inside it.
        if (done > 0 && !empty) {
            open.push_back({done, 0});
            parent = done;
            continue;
        }
        // done is a finished element or 0 (the parent's end tag comes next)
        for (;;) {
            // With nothing open, the finished element is the root, or 0 when an end tag came
            // first.
            if (open.empty())
                return done;
            Open& top = open.back();
            if (done > 0) {
                if (top.lastChild)
                    elems[top.lastChild].nextSibling = done;
                else
                    elems[top.elem].firstChild = done;
                top.lastChild = done;
                // The parent's endLeft serves as its scan position, so the next tag is looked for
                // just after the child's closing '>'.
                elems[top.elem].endLeft = elems[done].endRight + 1;
                break;
            }
            // done is 0 here: the tag found is the end tag of the element on top, and it must
            // match that element's name.
            if (!CloseElement(top.elem))
                return -1;
            done = top.elem;
            open.pop_back();
        }
        // After a child is linked, scanning continues inside the element now on top of the stack.
        parent = open.back().elem;
    }
}

// Finds the next start tag at or after the parent's scan position, skipping processing
// instructions, comments, CDATA and declarations. Returns the new record, 0 when an end tag comes
// first, or -1 on failure.
int CXmlDocument::OpenElement(int parent, bool& empty) {
    const int elem = NewRecord();
    elems[elem].parent = parent;
    const int length = static_cast<int>(text.size());
    int close = 0;
    for (;;) {
        const std::size_t lt = text.find('<', static_cast<std::size_t>(elems[parent].endLeft));
        if (lt == std::string::npos)
            return Fail("Element tag not found", elem);
        // Moving the parent's scan position to this '<' lets a following CloseElement start its
        // search here.
        elems[elem].startLeft = elems[parent].endLeft = static_cast<int>(lt);
        const XmlToken token = XmlToken::Read(text, static_cast<int>(lt) + 1, length);
        if (!token.Found())
            return Fail("Abrupt end within tag", elem);
        if (token.quoted)
            return Fail("Tag starts with quote", elem);
        const char first = text[token.start];
        if (first == '?' || first == '!') {
            const int after = SkipNode(static_cast<int>(lt));
            if (after < 0)
                return Fail("Invalid node", elem);
            elems[parent].endLeft = after;
            continue;
        }
        if (first == '/') {
            // The record taken at the start is given back, since this end tag belongs to the
            // parent.
            --freePos;
            return 0;
        }
        const std::size_t gt = text.find('>', static_cast<std::size_t>(token.end));
        if (gt == std::string::npos)
            return Fail("End of tag not found", elem);
        close = static_cast<int>(gt);
        elems[parent].endLeft = close;
        break;
    }
    XmlElemPos& e = elems[elem];
    e.startRight = close;
    // A '/' just before '>' marks an empty element; for example, "<a/>" at offset 0 gives
    // startRight 3, endLeft 2 and endRight 3.
    empty = text[close - 1] == '/';
    if (empty) {
        e.endLeft = close - 1;
        e.endRight = close;
    } else {
        // For an element that is not empty, endLeft starts just past '>' and serves as the scan
        // position for its children.
        e.endLeft = close + 1;
    }
    return elem;
}

// Reads the end tag at the element's scan position as tokens: first '/', then the name, then '>'.
// Fewer than two tokens before '>' fails; quoted tokens are counted but not checked.
bool CXmlDocument::CloseElement(int elem) {
    const std::string name(NameToken(elem).In(text));
    const auto fail = [this](std::string message) {
        error = std::move(message);
        return false;
    };
    const std::size_t lt = text.find('<', static_cast<std::size_t>(elems[elem].endLeft));
    if (lt == std::string::npos)
        return fail("End tag of " + name + " element not found");
    elems[elem].endLeft = static_cast<int>(lt);
    const int length = static_cast<int>(text.size());
    int count = 0;
    int pos = static_cast<int>(lt) + 1;
    for (;;) {
        const XmlToken token = XmlToken::Read(text, pos, length);
        if (!token.Found())
            return fail("End tag not completed for element " + name);
        if (token.Is(text, '>')) {
            if (count < 2)
                return fail("End tag not completed for element " + name);
            elems[elem].endRight = token.start;
            return true;
        }
        ++count;
        if (!token.quoted) {
            if (count == 1 && !token.Is(text, '/'))
                return fail("Expecting end tag of element " + name);
            if (count == 2 && !XmlToken::NameMatches(token.In(text), name))
                return fail("End tag does not correspond to " + name);
        }
        pos = token.next;
    }
}

// The record is given back only when it is the last one taken, so the records of finished elements
// stay in place.
int CXmlDocument::Fail(std::string message, int elem) {
    error = std::move(message);
    if (elem != 0 && elem == freePos - 1)
        --freePos;
    return -1;
}

int CXmlDocument::SkipNode(int pos) const {
    const std::string_view view(text);
    const auto after = [&](std::string_view terminator, int from) {
        const std::size_t at = view.find(terminator, static_cast<std::size_t>(from));
        return at == std::string_view::npos ? -1 : static_cast<int>(at + terminator.size());
    };
    const int length = static_cast<int>(text.size());
    // At least three characters, such as "<?x" or "<!x", must be present before a terminator is
    // looked for.
    if (pos + 2 >= length)
        return -1;
    if (text[pos + 1] == '?')
        return after("?>", pos + 2);
    if (text[pos + 1] == '!' && text[pos + 2] == '[')
        return after("]]>", pos + 3);
    // A comment's "-->" is searched for from after "<!--", so the opening dashes can never count
    // as its end.
    if (text[pos + 1] == '!' && text[pos + 2] == '-')
        return pos + 3 < length ? after("-->", pos + 4) : -1;
    // Declarations such as <!DOCTYPE ... [ ... ]> end at the first '>' outside brackets.
    int depth = 0;
    for (int at = pos + 1;;) {
        const XmlToken token = XmlToken::Read(text, at, length);
        if (!token.Found())
            return -1;
        if (!token.quoted) {
            if (depth == 0 && token.Is(text, '>'))
                return token.start + 1;
            // Brackets in unquoted tokens nest; a ']' with no matching '[' is ignored.
            for (const char c : token.In(text)) {
                if (c == '[')
                    ++depth;
                else if (c == ']' && depth > 0)
                    --depth;
            }
        }
        at = token.next;
    }
}

// When the array is full it grows by half, and by at least one; for example, 108 records become
// 162. Growing can move the records, so a reference to a record must be taken after this call.
int CXmlDocument::NewRecord() {
    if (freePos >= static_cast<int>(elems.size()))
        elems.resize(static_cast<std::size_t>(std::max(freePos + freePos / 2, freePos + 1)));
    elems[freePos] = XmlElemPos{};
    return freePos++;
}

XmlToken CXmlDocument::NameToken(int elem) const {
    return XmlToken::Read(text, elems[elem].startLeft + 1, static_cast<int>(text.size()));
}

bool CXmlDocument::FindNext(std::string_view name) {
    if (elems.empty())
        return false;
    // With no main element, the search starts at the parent's first child; otherwise it starts
    // after the main element, so repeated calls find each match in turn.
    int elem = mainPos ? elems[mainPos].nextSibling : elems[parentPos].firstChild;
    for (; elem != 0; elem = elems[elem].nextSibling) {
        if (XmlToken::NameMatches(NameToken(elem).In(text), name)) {
            mainPos = elem;
            childPos = 0;
            onElement = 1;
            return true;
        }
    }
    return false;
}

// Makes the main element the parent and the child position the new main element. Entering with no
// child position leaves no main element, so FindNext then starts at the first child.
bool CXmlDocument::Enter() {
    if (mainPos == 0)
        return false;
    parentPos = mainPos;
    mainPos = childPos;
    childPos = 0;
    onElement = mainPos != 0 ? 1 : 0;
    return true;
}

// The old main element becomes the child position, so a later Enter returns to it.
bool CXmlDocument::Leave() {
    if (parentPos == 0)
        return false;
    childPos = mainPos;
    mainPos = parentPos;
    parentPos = elems[parentPos].parent;
    onElement = 1;
    return true;
}

void CXmlDocument::ResetPos() { parentPos = mainPos = childPos = onElement = 0; }

std::string CXmlDocument::TagName() const {
    if (mainPos == 0)
        return {};
    return std::string(NameToken(mainPos).In(text));
}

std::string CXmlDocument::Data() const {
    if (mainPos == 0)
        return {};
    const XmlElemPos& e = elems[mainPos];
    // Elements that have children, or that are empty tags, have no data.
    if (e.firstChild != 0 || e.IsEmpty())
        return {};
    // The view ends at the end tag's '<', so neither search runs past the element's content.
    const std::string_view content = std::string_view(text).substr(0, e.endLeft);
    int pos = e.startRight + 1;
    while (pos < e.endLeft && XmlToken::IsSpace(text[pos]))
        ++pos;
    // Spaces before a CDATA section are skipped. At least 12 characters must remain, the length of
    // an empty "<![CDATA[]]>". Only the text inside the section is returned.
    if (e.endLeft - pos > 11 && content.substr(pos).starts_with(kCdataOpen)) {
        const std::size_t from = pos + kCdataOpen.size();
        const std::size_t close = content.find("]]>", from);
        if (close != std::string_view::npos)
            return std::string(content.substr(from, close - from));
    }
    // Otherwise the whole content, surrounding spaces included, has its entities decoded.
    return DecodeXmlEntities(content.substr(e.startRight + 1));
}

// Walks the start tag's tokens as key, '=', value up to the tag's end and returns the value token
// of the first key that matches `name`, or an empty token. openEnd reports whether the last token
// left a quote or an '=' unfinished.
XmlToken CXmlDocument::FindAttribute(int elem, std::string_view name, bool* openEnd) const {
    const XmlElemPos& e = elems[elem];
    // The '/' of an empty element is not part of any attribute.
    const int limit = e.IsEmpty() ? e.endLeft : e.startRight;
    bool open = false;
    int pos = NameToken(elem).next;
    for (;;) {
        const XmlToken key = XmlToken::Read(text, pos, limit);
        if (!key.Found())
            break;
        pos = key.next;
        open = key.quoted && key.next == key.end;
        // Quoted strings and special characters where a key belongs are skipped one token at a
        // time.
        if (key.quoted || XmlToken::IsSpecial(text[key.start]))
            continue;
        const XmlToken equals = XmlToken::Read(text, key.next, limit);
        if (!equals.Is(text, '='))
            continue;
        const XmlToken value = XmlToken::Read(text, equals.next, limit);
        // Here pos only passes the '=', so a value that is skipped is read again as the next key.
        pos = equals.next;
        open = !value.Found();
        if (!value.Found() || (!value.quoted && XmlToken::IsSpecial(text[value.start])))
            continue;
        // An empty name never matches, so the walk then serves only to set openEnd.
        if (!name.empty() && XmlToken::NameMatches(key.In(text), name))
            return value;
        pos = value.next;
        open = value.quoted && value.next == value.end;
    }
    if (openEnd)
        *openEnd = open;
    return {};
}

std::string CXmlDocument::Attribute(std::string_view name) const {
    if (mainPos == 0 || onElement == 0)
        return {};
    const XmlToken value = FindAttribute(mainPos, name);
    return value.Found() ? DecodeXmlEntities(value.In(text)) : std::string();
}

// Checks the grown size against kMaxLength in a form that cannot overflow: the subtraction runs
// only once `added` is known to be within the limit.
bool CXmlDocument::Fits(std::size_t added) const {
    return added <= kMaxLength && text.size() <= kMaxLength - added;
}

// Moves every offset at or after `from` by delta in each record in use except record 0. An offset
// equal to `from` also moves, so text inserted at a tag's '<' lands before that tag.
void CXmlDocument::Shift(int from, int delta) {
    for (int i = 1; i < freePos; ++i) {
        XmlElemPos& e = elems[i];
        for (int* position : {&e.startLeft, &e.startRight, &e.endLeft, &e.endRight}) {
            if (*position >= from)
                *position += delta;
        }
    }
}

// Writes the new element and a line end into the text, then records it. Without `after`, the
// element goes last among the parent's children; with parent 0, it is appended to the end of the
// text. An empty value writes "<name/>".
int CXmlDocument::AddElement(int parent, int after, std::string_view name, std::string_view value) {
    if (!IsWritableName(name, true))
        return 0;
    // A document that was never parsed has no records yet; they are made here so the new element
    // can hang from record 0.
    if (elems.empty())
        elems.resize(8);
    const std::string escaped = EscapeXmlContent(value);
    std::string element = "<" + std::string(name);
    if (value.empty())
        element += "/>";
    else
        element += ">" + escaped + "</" + std::string(name) + ">";
    element += kLineEnd;

    int start = 0;
    // An empty parent has to be opened into separate start and end tags first.
    if (parent != 0 && elems[parent].IsEmpty()) {
        // <P/> becomes <P>, a line end, the new element and </P>.
        const std::string parentName(NameToken(parent).In(text));
        if (parentName == ">")
            return 0;  // its end tag "</>>" would not read back
        const int slash = elems[parent].endLeft;
        // In "<P//>" the '>' must not follow the other '/', or P would still read as empty.
        const std::string pad = text[slash - 1] == '/' ? " " : "";
        // Example: "<P/>" given a child N with value v becomes "<P>", a line end, "<N>v</N>", a
        // line end and "</P>"; the '/' is replaced and the text grows by the rewrite's length less
        // one.
        const std::string rewrite = pad + ">" + std::string(kLineEnd) + element + "</" + parentName;
        if (!Fits(rewrite.size() - 1))
            return 0;
        text.replace(static_cast<std::size_t>(slash), 1, rewrite);
        Shift(slash + 1, static_cast<int>(rewrite.size()) - 1);
        // Shift began after the old '/', so startRight and endLeft are set here: the new '>'
        // stands where the '/' was, after any pad, and the end tag follows the inserted element.
        elems[parent].startRight = slash + static_cast<int>(pad.size());
        start = elems[parent].startRight + 1 + static_cast<int>(kLineEnd.size());
        elems[parent].endLeft = start + static_cast<int>(element.size());
    } else {
        const int length = static_cast<int>(text.size());
        // bare means the parent holds nothing between its tags, as in "<P></P>", so a line end
        // goes first to put the child on its own line.
        const bool bare = parent != 0 && after == 0 &&
                          elems[parent].endLeft == elems[parent].startRight + 1;
        // After a sibling the text goes just past its '>'; with no parent, at the end of the text;
        // otherwise at the parent's end tag.
        int at = after != 0 ? elems[after].endRight + 1 : parent == 0 ? length : elems[parent].endLeft;
        // Land at the start of the next line rather than after the line end.
        int next = at;
        while (next < length && XmlToken::IsSpace(text[next]))
            ++next;
        // Spaces are passed over only when a tag or the end of the text follows, so the existing
        // line end and indentation stay before the new element.
        if (next == length || text[next] == '<')
            at = next;
        const std::string insert = bare ? std::string(kLineEnd) + element : element;
        if (!Fits(insert.size()))
            return 0;
        text.insert(static_cast<std::size_t>(at), insert);
        Shift(at, static_cast<int>(insert.size()));
        start = at + (bare ? static_cast<int>(kLineEnd.size()) : 0);
    }

    // The record is taken after Shift, which covers only records in use. Its offsets follow from
    // the written form: "<N/>" at 10 gives startRight 13, endLeft 12 and endRight 13, while
    // "<N>v</N>" at 10 gives 12, 14 and 17.
    const int elem = NewRecord();
    XmlElemPos& e = elems[elem];
    const int nameLength = static_cast<int>(name.size());
    e.parent = parent;
    e.startLeft = start;
    if (value.empty()) {
        e.startRight = start + nameLength + 2;
        e.endLeft = e.startRight - 1;
        e.endRight = e.startRight;
    } else {
        e.startRight = start + nameLength + 1;
        e.endLeft = e.startRight + 1 + static_cast<int>(escaped.size());
        e.endRight = e.endLeft + nameLength + 2;
    }
    // The links follow the text: after `after`, or as the parent's last child.
    if (after != 0) {
        e.nextSibling = elems[after].nextSibling;
        elems[after].nextSibling = elem;
    } else if (elems[parent].firstChild == 0) {
        elems[parent].firstChild = elem;
    } else {
        int last = elems[parent].firstChild;
        while (elems[last].nextSibling != 0)
            last = elems[last].nextSibling;
        elems[last].nextSibling = elem;
    }
    return elem;
}

bool CXmlDocument::AddSibling(std::string_view name, std::string_view value) {
    // At the top level of a parsed document a second root is refused; a document that was never
    // parsed gets its first element this way.
    if (parentPos == 0 && IsWellFormed())
        return false;
    const int elem = AddElement(parentPos, mainPos, name, value);
    if (elem == 0)
        return false;
    mainPos = elem;
    childPos = 0;
    onElement = 1;
    return true;
}

// Adds after the child position, or last when there is none, and moves the child position to the
// new element while the main element stays where it is.
bool CXmlDocument::AddChild(std::string_view name, std::string_view value) {
    if (mainPos == 0)
        return false;
    const int elem = AddElement(mainPos, childPos, name, value);
    if (elem == 0)
        return false;
    childPos = elem;
    return true;
}

bool CXmlDocument::SetAttribute(std::string_view name, std::string_view value) {
    if (mainPos == 0 || onElement == 0 || !IsWritableName(name, false))
        return false;
    const std::string escaped = EscapeXmlAttribute(value);
    bool openEnd = false;
    const XmlToken old = FindAttribute(mainPos, name, &openEnd);
    if (old.Found()) {
        std::string replacement = escaped;
        // An unquoted old value is replaced by a quoted one; a quote left open is closed with the
        // same character that opened it.
        if (!old.quoted)
            replacement = '"' + escaped + '"';
        else if (old.next == old.end)
            replacement += text[old.start - 1];  // the string was never closed
        const int oldLength = old.end - old.start;
        // Only growth needs the size check.
        if (replacement.size() > static_cast<std::size_t>(oldLength) &&
            !Fits(replacement.size() - static_cast<std::size_t>(oldLength)))
            return false;
        const int newLength = static_cast<int>(replacement.size());
        text.replace(static_cast<std::size_t>(old.start), static_cast<std::size_t>(oldLength),
                     replacement);
        // Offsets from the old value's end onward move by the change in length; offsets before it
        // are unaffected.
        Shift(old.end, newLength - oldLength);
        return true;
    }
    // Nothing is appended to a tag whose last attribute is unfinished, since the new attribute
    // would join its open quote or '='.
    if (openEnd)
        return false;
    const XmlElemPos& e = elems[mainPos];
    // New attributes go before "/>" or before '>'; for example, setting id to 7 turns "<a/>" into
    // "<a id="7"/>".
    const int at = e.IsEmpty() ? e.endLeft : e.startRight;
    const std::string attribute = " " + std::string(name) + "=\"" + escaped + "\"";
    if (!Fits(attribute.size()))
        return false;
    text.insert(static_cast<std::size_t>(at), attribute);
    Shift(at, static_cast<int>(attribute.size()));
    return true;
}
