#include "image/CHeifBoxCheck.h"

#include <cstring>
#include <optional>

#include "image/CPixelBuffer.h"

namespace {

// The boxes that hold further boxes, and the bytes each has before them (a full box's version
// and flags).
struct Container {
    const char* type;
    std::size_t skip;
};
constexpr Container kContainers[] = {{"meta", 4}, {"iprp", 0}, {"ipco", 0}, {"dinf", 0}};

// Big-endian reads that stop at the end of their span.
class Reader {
public:
    explicit Reader(std::span<const std::uint8_t> bytes) : data(bytes) {}
    std::optional<std::uint64_t> Number(int bytes) {
        if (bytes < 0 || bytes > 8 || data.size() - at < std::size_t(bytes))
            return std::nullopt;
        std::uint64_t value = 0;
        for (int k = 0; k < bytes; ++k)
            value = value << 8 | data[at++];
        return value;
    }
    bool Skip(std::size_t bytes) {
        if (data.size() - at < bytes)
            return false;
        at += bytes;
        return true;
    }
    std::size_t Left() const { return data.size() - at; }
    std::size_t At() const { return at; }

private:
    std::span<const std::uint8_t> data;
    std::size_t at = 0;
};

bool Refuse(std::string& error, const std::string& why) {
    error = "HEIF: damaged file (" + why + ")";
    return false;
}

// The item location box: every extent has to lie within the file.
bool LocationsSound(std::span<const std::uint8_t> box, std::uint64_t fileSize, std::string& error) {
    Reader in(box);
    const auto version = in.Number(1);
    if (!version || !in.Skip(3) || *version > 2)
        return Refuse(error, "iloc");
    const auto sizes = in.Number(2);
    if (!sizes)
        return Refuse(error, "iloc");
    const int offsetSize = int(*sizes >> 12 & 15), lengthSize = int(*sizes >> 8 & 15);
    const int baseSize = int(*sizes >> 4 & 15), indexSize = *version >= 1 ? int(*sizes & 15) : 0;
    const auto items = in.Number(*version < 2 ? 2 : 4);
    if (!items)
        return Refuse(error, "iloc");
    for (std::uint64_t i = 0; i < *items; ++i) {
        if (!in.Skip(*version < 2 ? 2 : 4) || (*version >= 1 && !in.Skip(2)) || !in.Skip(2))
            return Refuse(error, "iloc");
        const auto base = in.Number(baseSize);
        const auto extents = in.Number(2);
        if (!base || !extents)
            return Refuse(error, "iloc");
        for (std::uint64_t e = 0; e < *extents; ++e) {
            const auto index = in.Number(indexSize);
            const auto offset = in.Number(offsetSize);
            const auto length = in.Number(lengthSize);
            if (!index || !offset || !length)
                return Refuse(error, "iloc");
            if (*length > fileSize)
                return Refuse(error, "an item longer than the file");
        }
    }
    return true;
}

// The image spatial extents property: the image must be one we would hold.
bool ExtentsSound(std::span<const std::uint8_t> box, std::string& error) {
    Reader in(box);
    const auto width = in.Skip(4) ? in.Number(4) : std::nullopt;
    const auto height = in.Number(4);
    if (!width || !height)
        return Refuse(error, "ispe");
    return CPixelBuffer::CheckSize(std::int64_t(*width), std::int64_t(*height), error);
}

bool BoxesSound(std::span<const std::uint8_t> boxes, std::uint64_t fileSize, int depth, std::string& error) {
    if (depth > 8)
        return Refuse(error, "boxes nested too deep");
    Reader in(boxes);
    while (in.Left() > 0) {
        const std::size_t start = in.At();
        const auto size32 = in.Number(4);
        if (!size32 || in.Left() < 4)
            return Refuse(error, "a cut box header");
        char type[5] = {};
        std::memcpy(type, boxes.data() + in.At(), 4);
        in.Skip(4);
        std::uint64_t size = *size32;
        if (size == 1) {
            const auto large = in.Number(8);
            if (!large)
                return Refuse(error, "a cut box header");
            size = *large;
        } else if (size == 0) {
            size = boxes.size() - start;  // to the end
        }
        const std::size_t header = in.At() - start;
        if (size < header || size > boxes.size() - start)
            return Refuse(error, std::string("box ") + type + " larger than what holds it");
        const auto body = boxes.subspan(in.At(), std::size_t(size) - header);
        for (const Container& container : kContainers)
            if (std::strcmp(type, container.type) == 0 &&
                (body.size() < container.skip ||
                 !BoxesSound(body.subspan(container.skip), fileSize, depth + 1, error)))
                return error.empty() ? Refuse(error, type) : false;
        if (std::strcmp(type, "iloc") == 0 && !LocationsSound(body, fileSize, error))
            return false;
        if (std::strcmp(type, "ispe") == 0 && !ExtentsSound(body, error))
            return false;
        in.Skip(body.size());
    }
    return true;
}

}  // namespace

bool CHeifBoxCheck::Sound(std::span<const std::uint8_t> file, std::string& error) {
    error.clear();
    return BoxesSound(file, file.size(), 0, error);
}
