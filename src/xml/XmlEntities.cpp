/*
 * Escapes text with the five predefined entities and decodes them back. Escape checks each
 * character against the table, and its quotes flag decides whether ' and " are replaced too.
 * Decoding copies the text through and rewrites an '&' only when one of the five names and a ';'
 * follow it directly.
 */
#include "xml/XmlEntities.h"

#include <array>
#include <utility>

namespace {

struct Entity {
    char character;
    std::string_view name;  // between '&' and ';'
};

constexpr std::array<Entity, 5> kEntities{{
    {'<', "lt"}, {'&', "amp"}, {'>', "gt"}, {'\'', "apos"}, {'"', "quot"},
}};

std::string Escape(std::string_view text, bool quotes) {
    std::string out;
    out.reserve(text.size());
    for (const char c : text) {
        const Entity* match = nullptr;
        for (const Entity& entity : kEntities) {
            // In content mode ' and " pass through unchanged: a<"b becomes a&lt;"b, while the
            // attribute form also turns the quote into &quot;.
            if (entity.character == c && (quotes || (c != '\'' && c != '"')))
                match = &entity;
        }
        if (match) {
            out += '&';
            out += match->name;
            out += ';';
        } else {
            out += c;
        }
    }
    return out;
}

}  // namespace

std::string EscapeXmlContent(std::string_view text) { return Escape(text, false); }

std::string EscapeXmlAttribute(std::string_view text) { return Escape(text, true); }

std::string DecodeXmlEntities(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        out += text[i];
        if (text[i] != '&')
            continue;
        const std::string_view rest = text.substr(i + 1);
        for (const Entity& entity : kEntities) {
            // The strict size check keeps the ';' index in range, so a trailing "&lt" with no ';'
            // is copied as it is.
            if (rest.size() > entity.name.size() && rest.starts_with(entity.name) &&
                rest[entity.name.size()] == ';') {
                // out.back() is the '&' just appended. The skip past the name and ';' makes
                // decoding a single pass: "&amp;lt;" gives "&lt;", not "<".
                out.back() = entity.character;
                i += entity.name.size() + 1;
                break;
            }
        }
    }
    return out;
}
