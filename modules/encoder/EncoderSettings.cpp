/*
 * Reads the caller's bit-rate, frame-rate and count texts with from_chars, so the locale plays no
 * part. LeadingNumber is shared by both rate parsers. It refuses zero, negative, infinite and NaN
 * values before any suffix is looked at.
 */
#include "EncoderSettings.h"

#include <cctype>
#include <charconv>
#include <cmath>

namespace {

// The number at the start of the text and what follows it.
std::optional<double> LeadingNumber(std::string_view text, std::string_view& rest) {
    double value = 0.0;
    // from_chars accepts no leading whitespace or '+', so such text fails.
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || !std::isfinite(value) || value <= 0.0)
        return std::nullopt;
    rest = text.substr(size_t(end - text.data()));
    return value;
}

bool EqualsIgnoringCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size())
        return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    return true;
}

}  // namespace

std::optional<int64_t> ParseBitRate(std::string_view text) {
    std::string_view rest;
    const auto value = LeadingNumber(text, rest);
    if (!value)
        return std::nullopt;
    double scale = 1.0;
    // One optional scale letter may be followed by "b" or "bps" in any case: "128kb" gives 128000,
    // "12.2k" gives 12200 and "2M" gives 2000000.
    if (!rest.empty() && (rest[0] == 'k' || rest[0] == 'K')) {
        scale = 1e3;
        rest.remove_prefix(1);
    } else if (!rest.empty() && (rest[0] == 'm' || rest[0] == 'M')) {
        scale = 1e6;
        rest.remove_prefix(1);
    }
    if (!rest.empty() && !EqualsIgnoringCase(rest, "b") && !EqualsIgnoringCase(rest, "bps"))
        return std::nullopt;
    const double bits = *value * scale;
    // Results below 1 bit/s or above 1e10 are refused, so "0.5" fails here.
    if (bits < 1.0 || bits > 1e10)
        return std::nullopt;
    return int64_t(std::llround(bits));
}

std::optional<AVRational> ParseFrameRate(std::string_view text) {
    std::string_view rest;
    const auto value = LeadingNumber(text, rest);
    // Rates above 1000 are refused before any fraction is read.
    if (!value || *value > 1000.0)
        return std::nullopt;
    if (!rest.empty() && rest[0] == '/') {
        std::string_view end;
        const auto denominator = LeadingNumber(rest.substr(1), end);
        // Both parts of a fraction must be whole numbers: "30000/1001" passes and "29.97/1" does
        // not.
        if (!denominator || !end.empty() || *value != std::floor(*value) || *denominator != std::floor(*denominator))
            return std::nullopt;
        AVRational rate{};
        // av_reduce brings the fraction to lowest terms within 2^20, so "60/2" becomes 30/1.
        av_reduce(&rate.num, &rate.den, int64_t(*value), int64_t(*denominator), 1 << 20);
        return rate;
    }
    if (!rest.empty())
        return std::nullopt;
    // Television's 1000/1001 rates are written rounded; the stream must carry the exact one.
    const double whole = std::round(*value * 1.001);
    // "29.97" times 1.001 is 30.00, within 0.01 of 30, so it becomes 30000/1001. "12.5" gives
    // 12.5125, far from 13, and falls through. Whole numbers such as "30" never take this path.
    if (*value != std::floor(*value) && std::abs(*value * 1.001 - whole) < 0.01)
        return AVRational{int(whole) * 1000, 1001};
    // av_d2q finds the nearest fraction with parts up to 100000, so "12.5" gives 25/2.
    return av_d2q(*value, 100000);
}

std::optional<int> ParseCount(std::string_view text) {
    int value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // Parsing stops at the first non-digit, so "2.0" and "2 channels" both read as 2; text that
    // starts with no digit fails.
    if (error != std::errc() || end == text.data() || value <= 0)
        return std::nullopt;
    return value;
}
