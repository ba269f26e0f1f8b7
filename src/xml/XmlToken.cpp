/*
 * Splits the inside of a tag into tokens: quoted strings, runs of name characters, or single
 * special characters. It also matches a requested element name against a name token, so a name
 * with spaces can be asked for by its full text.
 */
#include "xml/XmlToken.h"

bool XmlToken::IsSpecial(char c) {
    switch (c) {
    case '<': case '>': case '=': case '\\': case '/': case '?': case '!':
        return true;
    default:
        return false;
    }
}

XmlToken XmlToken::Read(std::string_view text, int pos, int limit) {
    XmlToken token;
    while (pos < limit && IsSpace(text[pos]))
        ++pos;
    if (pos >= limit)
        return token;
    const char c = text[pos];
    // An unclosed string runs to limit and sets next to limit, so scanning ends there.
    if (c == '"' || c == '\'') {
        token.quoted = true;
        token.start = pos + 1;
        int close = token.start;
        while (close < limit && text[close] != c)
            ++close;
        token.end = close;
        token.next = close < limit ? close + 1 : limit;
        return token;
    }
    int end = pos;
    while (end < limit && !IsSpace(text[end]) && !IsSpecial(text[end]))
        ++end;
    // A special character comes back as a one-character token. In a="x", reading at the '=' gives
    // "=" alone, then the string x.
    if (end == pos)
        end = pos + 1;
    token.start = pos;
    token.end = end;
    token.next = end;
    return token;
}

bool XmlToken::NameMatches(std::string_view token, std::string_view request) {
    if (request.empty())
        return true;
    // "Temp Path" against the token "Temp" goes on with ' ' and matches; "Temperature" goes on
    // with 'e' and fails.
    if (request.size() < token.size() || request.substr(0, token.size()) != token)
        return false;
    if (request.size() == token.size())
        return true;
    const char c = request[token.size()];
    return c == ' ' || c == '=' || c == '/' || c == '[';
}
