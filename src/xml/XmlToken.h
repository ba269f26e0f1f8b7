#pragma once

#include <string_view>

// One token of a tag: a quoted string (value without its quotes) or a run of name characters,
// or a single special character when no name character follows.
struct XmlToken {
    int start = -1;  // first character of the value; -1 when there is no token
    int end = -1;    // one past the value
    int next = -1;   // where scanning goes on: past the closing quote of a string
    bool quoted = false;

    bool Found() const { return start >= 0; }
    std::string_view In(std::string_view text) const { return text.substr(start, end - start); }
    // True for an unquoted token made of exactly the character c.
    bool Is(std::string_view text, char c) const {
        return Found() && !quoted && end == start + 1 && text[start] == c;
    }

    static bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }
    static bool IsSpecial(char c);

    // Reads the token at or after pos, never looking at limit or beyond.
    static XmlToken Read(std::string_view text, int pos, int limit);

    // A requested name matches a token when it begins with the token and ends there or goes on
    // with ' ', '=', '/' or '['; so "Temp Path" matches the token "Temp". An empty request
    // matches anything.
    static bool NameMatches(std::string_view token, std::string_view request);
};
