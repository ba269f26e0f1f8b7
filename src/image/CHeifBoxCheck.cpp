/*
 * Walks the box structure of a HEIF file before it is decoded. It refuses files whose boxes don't
 * fit inside what holds them, or that describe pictures larger than CPixelBuffer::CheckSize
 * allows. BoxesSound descends into the meta, iprp, ipco and dinf containers, checks each ispe size
 * at once, and gathers item locations, item types and the idat box into a Survey.
 * DerivedImagesSound runs after the whole walk, since iloc, iinf and idat may come in any order,
 * and checks the canvas size written in each grid or overlay description. Refusals read "HEIF:
 * damaged file (...)" unless CheckSize wrote its own error.
 */
#include "image/CHeifBoxCheck.h"

#include <cstring>
#include <optional>
#include <vector>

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
    // A size of 0 reads nothing and yields 0, which iloc uses for fields it leaves out. at never
    // passes the end, so size - at can't wrap.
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

// Where a derived image's (grid, overlay) description lies: the first extent of its item.
struct ItemPlace {
    std::uint64_t id = 0;
    int method = 0;  // 0: in the file, 1: in the idat box
    std::uint64_t offset = 0;
    std::uint64_t length = 0;
};

struct DerivedItem {
    std::uint64_t id;
    bool grid;  // else an overlay
};

// What the walk gathers for the check of derived images after it.
struct Survey {
    std::uint64_t fileSize = 0;
    std::vector<DerivedItem> derived;
    std::vector<ItemPlace> places;
    std::span<const std::uint8_t> idat;
};

// The item location box: every extent has to lie within the file.
bool LocationsSound(std::span<const std::uint8_t> box, Survey& survey, std::string& error) {
    const std::uint64_t fileSize = survey.fileSize;
    Reader in(box);
    const auto version = in.Number(1);
    if (!version || !in.Skip(3) || *version > 2)
        return Refuse(error, "iloc");
    const auto sizes = in.Number(2);
    if (!sizes)
        return Refuse(error, "iloc");
    // Four nibbles give field widths in bytes: 0x4400 means 4-byte offsets and lengths, no base
    // offset and, before version 1, no extent index.
    const int offsetSize = int(*sizes >> 12 & 15), lengthSize = int(*sizes >> 8 & 15);
    const int baseSize = int(*sizes >> 4 & 15), indexSize = *version >= 1 ? int(*sizes & 15) : 0;
    // Version 2 widens the item count and ids to 32 bits.
    const auto items = in.Number(*version < 2 ? 2 : 4);
    if (!items)
        return Refuse(error, "iloc");
    for (std::uint64_t i = 0; i < *items; ++i) {
        ItemPlace place;
        const auto id = in.Number(*version < 2 ? 2 : 4);
        // Versions 1 and 2 store a construction method in the low 4 bits of a 16-bit field;
        // version 0 has file offsets only. The 2 bytes skipped next are the data reference index.
        const auto method = *version >= 1 ? in.Number(2) : std::optional<std::uint64_t>(0);
        if (!id || !method || !in.Skip(2))
            return Refuse(error, "iloc");
        place.id = *id;
        place.method = int(*method & 15);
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
            // Only each extent's length is compared with the file size here.
            if (*length > fileSize)
                return Refuse(error, "an item longer than the file");
            // Only the first extent is kept as the place of the item's description.
            if (e == 0) {
                place.offset = *base + *offset;
                place.length = *length;
            }
        }
        survey.places.push_back(place);
    }
    return true;
}

// The item information box: which items are grids or overlays.
bool ItemTypesSound(std::span<const std::uint8_t> box, Survey& survey, std::string& error) {
    Reader in(box);
    const auto version = in.Number(1);
    // The entry count is read but not used; the loop below goes by the entries' box sizes instead.
    if (!version || !in.Skip(3) || !in.Number(*version == 0 ? 2 : 4))
        return Refuse(error, "iinf");
    while (in.Left() >= 8) {
        const std::size_t start = in.At();
        const auto size = in.Number(4);
        // Each entry is a box whose size must fit in what is left of iinf.
        if (!size || *size < 8 || *size > box.size() - start)
            return Refuse(error, "iinf");
        Reader entry(box.subspan(start + 8, std::size_t(*size) - 8));
        const auto entryVersion = entry.Number(1);
        // Only infe versions 2 and 3 carry an item type. After the flags come the id (2 bytes in
        // version 2, 4 in version 3) and a 2-byte protection index.
        if (entryVersion && *entryVersion >= 2 && entry.Skip(3)) {
            const auto id = entry.Number(*entryVersion == 2 ? 2 : 4);
            if (id && entry.Skip(2) && entry.Left() >= 4) {
                // The 4-character type sits right after those fields, at the entry reader's
                // position offset into box.
                const char* type = reinterpret_cast<const char*>(box.data() + start + 8 + entry.At());
                if (std::memcmp(type, "grid", 4) == 0)
                    survey.derived.push_back({*id, true});
                else if (std::memcmp(type, "iovl", 4) == 0)
                    survey.derived.push_back({*id, false});
            }
        }
        // The 4 size bytes were already read, so this moves to the next entry.
        in.Skip(std::size_t(*size) - 4);
    }
    return true;
}

// A grid or overlay is drawn on a canvas of its own size, which libheif allocates before it
// looks at the tiles: the canvas must be one we would hold.
bool DerivedImagesSound(std::span<const std::uint8_t> file, const Survey& survey, std::string& error) {
    for (const DerivedItem& item : survey.derived) {
        // A derived item with no location is passed without a check.
        for (const ItemPlace& place : survey.places) {
            if (place.id != item.id)
                continue;
            const std::span<const std::uint8_t> from = place.method == 1 ? survey.idat : file;
            // Method 1 reads from idat and 0 from the file; any other method is refused.
            if (place.method > 1 || place.offset > from.size() || place.length > from.size() - place.offset)
                return Refuse(error, "a derived image outside the file");
            Reader in(from.subspan(std::size_t(place.offset), std::size_t(place.length)));
            const auto version = in.Number(1);
            const auto flags = in.Number(1);
            // A grid has its rows and columns before the size, an overlay its four fill values.
            if (!version || !flags || !in.Skip(item.grid ? 2 : 8))
                return Refuse(error, "a derived image");
            // Bit 0 of the flags selects 32-bit over 16-bit width and height.
            const int sizeBytes = (*flags & 1) ? 4 : 2;
            const auto width = in.Number(sizeBytes);
            const auto height = in.Number(sizeBytes);
            if (!width || !height)
                return Refuse(error, "a derived image");
            if (!CPixelBuffer::CheckSize(std::int64_t(*width), std::int64_t(*height), error))
                return false;
        }
    }
    return true;
}

// The image spatial extents property: the image must be one we would hold.
bool ExtentsSound(std::span<const std::uint8_t> box, std::string& error) {
    Reader in(box);
    // ispe is a full box: 4 bytes of version and flags, then 32-bit width and height.
    const auto width = in.Skip(4) ? in.Number(4) : std::nullopt;
    const auto height = in.Number(4);
    if (!width || !height)
        return Refuse(error, "ispe");
    return CPixelBuffer::CheckSize(std::int64_t(*width), std::int64_t(*height), error);
}

bool BoxesSound(std::span<const std::uint8_t> boxes, Survey& survey, int depth, std::string& error) {
    // Nesting is capped, so boxes within boxes can't drive the recursion without bound.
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
        // A size of 1 means a 64-bit size follows the type; 0 means the box runs to the end of
        // what holds it.
        if (size == 1) {
            const auto large = in.Number(8);
            if (!large)
                return Refuse(error, "a cut box header");
            size = *large;
        } else if (size == 0) {
            size = boxes.size() - start;  // to the end
        }
        const std::size_t header = in.At() - start;
        // size is never below its own header nor past the end of its holder, so body below stays
        // in range.
        if (size < header || size > boxes.size() - start)
            return Refuse(error, std::string("box ") + type + " larger than what holds it");
        const auto body = boxes.subspan(in.At(), std::size_t(size) - header);
        for (const Container& container : kContainers)
            if (std::strcmp(type, container.type) == 0 &&
                (body.size() < container.skip ||
                 !BoxesSound(body.subspan(container.skip), survey, depth + 1, error)))
                return error.empty() ? Refuse(error, type) : false;
        if (std::strcmp(type, "iloc") == 0 && !LocationsSound(body, survey, error))
            return false;
        if (std::strcmp(type, "iinf") == 0 && !ItemTypesSound(body, survey, error))
            return false;
        // When there are several idat boxes, the last one seen is used.
        if (std::strcmp(type, "idat") == 0)
            survey.idat = body;
        if (std::strcmp(type, "ispe") == 0 && !ExtentsSound(body, error))
            return false;
        in.Skip(body.size());
    }
    return true;
}

}  // namespace

bool CHeifBoxCheck::Sound(std::span<const std::uint8_t> file, std::string& error) {
    // Cleared first, because BoxesSound reads an empty error as a failure it still has to
    // describe.
    error.clear();
    Survey survey;
    survey.fileSize = file.size();
    // Derived images are checked only after the whole walk, when every location and the idat box
    // are known.
    return BoxesSound(file, survey, 0, error) && DerivedImagesSound(file, survey, error);
}
