/*
 * Owns the pixel memory of decoded pictures as rows padded to 4 bytes, in RGB24 or in ARGB32 held
 * as blue, green, red, alpha. Every buffer passes CheckSize against a process-wide pixel limit
 * before memory is taken. Blocks of 8 MB and more are rounded to 2 MB pages and aligned to them,
 * and on release they go to a single shared spare slot for the next picture of the same block
 * size. Orientation, format conversion and the QImage bridges each build a new buffer and move it
 * over this one.
 */
#include "image/CPixelBuffer.h"

#include <QImage>

#include <atomic>
#include <bit>
#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <new>
#include <utility>

#include <sys/mman.h>

static_assert(std::endian::native == std::endian::little, "ARGB32 byte order assumes a little-endian host");

namespace {

// Read by every CheckSize and changed by SetPixelLimit, from any thread.
std::atomic<std::uint64_t> pixelLimit{CPixelBuffer::MAX_PIXELS};

// Photos are tens of megabytes; faulting them in 4 KB pages costs more than decoding them, so big
// blocks ask for 2 MB pages.
constexpr std::size_t HUGE_PAGE = 2u << 20;
// Only blocks of 8 MB and more take huge pages and the spare slot.
constexpr std::size_t HUGE_FROM = 4 * HUGE_PAGE;

std::size_t BlockSize(std::size_t size) {
    // Rounding up to whole 2 MB pages satisfies aligned_alloc, whose size must be a multiple of
    // the alignment, and lets pictures of nearly the same size share a block size: 9 MB becomes 10
    // MB.
    return size < HUGE_FROM ? size : (size + HUGE_PAGE - 1) / HUGE_PAGE * HUGE_PAGE;
}

// The last big block given back, kept for the next picture: photos are decoded one after another
// at similar sizes, and a fresh block costs a page fault and a zero fill for every page of it.
class SpareBlock {
public:
    // A kept block of exactly this size, or nullptr.
    void* Take(std::size_t size) {
        std::lock_guard guard(lock);
        if (!block || blockSize != size)
            return nullptr;
        return std::exchange(block, nullptr);
    }
    void Keep(void* given, std::size_t size) {
        std::lock_guard guard(lock);
        // Only one block is kept; the previous one is freed. Both malloc and aligned_alloc blocks
        // may be passed to free.
        std::free(std::exchange(block, given));
        blockSize = size;
    }

private:
    std::mutex lock;
    void* block = nullptr;
    std::size_t blockSize = 0;
};

SpareBlock& Spare() {
    static SpareBlock* spare = new SpareBlock;  // outlives every picture, whatever the exit order
    return *spare;
}

std::uint8_t* AllocateBlock(std::size_t size) {
    if (size < HUGE_FROM)
        return static_cast<std::uint8_t*>(std::malloc(size));
    if (void* kept = Spare().Take(size))
        return static_cast<std::uint8_t*>(kept);
    // The madvise call asks the kernel for huge pages; failing it changes nothing but speed.
    void* block = std::aligned_alloc(HUGE_PAGE, size);
    if (block)
        madvise(block, size, MADV_HUGEPAGE);
    return static_cast<std::uint8_t*>(block);
}

}  // namespace

void CPixelBuffer::Free::operator()(std::uint8_t* block) const {
    // The deleter carries the size the block was allocated with, so the same 8 MB threshold sends
    // big blocks to the spare slot and small ones to free.
    if (size >= HUGE_FROM)
        Spare().Keep(block, size);
    else
        std::free(block);
}

void CPixelBuffer::SetPixelLimit(std::uint64_t pixels) { pixelLimit = std::min(pixels, MAX_PIXELS); }

bool CPixelBuffer::CheckSize(std::int64_t w, std::int64_t h, std::string& error) {
    if (w <= 0 || h <= 0) {
        error = "CxImage::Create : width and height must be greater than zero";
        return false;
    }
    const std::uint64_t limit = pixelLimit;
    // Capping each side at a million keeps w × h within 10^12, so the product cannot overflow
    // before it is compared with the limit.
    if (w > 1'000'000 || h > 1'000'000 || static_cast<std::uint64_t>(w * h) > limit) {
        error = "Picture too large: " + std::to_string(w) + " x " + std::to_string(h) + " pixels is more than " +
                std::to_string(limit) + " pixels";
        return false;
    }
    return true;
}

bool CPixelBuffer::Allocate(int w, int h, PixelFormat f, std::string& error) {
    if (!CheckSize(w, h, error))
        return false;
    // Rows are padded to a multiple of 4 bytes: width 5 in RGB24 takes 15 bytes and is stored in
    // 16.
    const std::size_t rowBytes = (static_cast<std::size_t>(w) * (f == ARGB32 ? 4 : 3) + 3) & ~std::size_t{3};
    const std::size_t size = BlockSize(rowBytes * static_cast<std::size_t>(h));
    // The memory is not cleared; a reused spare block still holds the previous picture's pixels.
    std::unique_ptr<std::uint8_t[], Free> block(AllocateBlock(size), Free{size});
    if (!block) {
        error = "CxImage::Create can't allocate memory";
        return false;
    }
    // Members change only after the block exists, so a failed Allocate leaves the buffer as it
    // was.
    data = std::move(block);
    width = w;
    height = h;
    stride = rowBytes;
    format = f;
    return true;
}

void CPixelBuffer::Reset() {
    data.reset();
    width = height = 0;
    stride = 0;
    format = RGB24;
}

bool CPixelBuffer::ApplyOrientation(int orientation, std::string& error) {
    // Orientation 1 and values outside 2 to 8 leave the pixels untouched and count as success.
    if (orientation < 2 || orientation > 8 || Empty())
        return true;
    // 5 to 8 swap the axes. For each target pixel find its source: EXIF orientations name where the
    // stored first row and column belong.
    const bool swap = orientation >= 5;
    const int tw = swap ? height : width;
    const int th = swap ? width : height;
    CPixelBuffer target;
    if (!target.Allocate(tw, th, format, error))
        return false;
    const int bpp = BytesPerPixel();
    for (int ty = 0; ty < th; ++ty) {
        std::uint8_t* out = target.Row(ty);
        for (int tx = 0; tx < tw; ++tx) {
            int sx = tx, sy = ty;
            switch (orientation) {
            case 2: sx = width - 1 - tx; break;
            case 3: sx = width - 1 - tx; sy = height - 1 - ty; break;
            case 4: sy = height - 1 - ty; break;
            case 5: sx = ty; sy = tx; break;
            // Orientation 6 on a stored 4 × 3 picture gives a 3 × 4 target whose top-left pixel
            // comes from the stored bottom-left (sx 0, sy 2), a quarter turn clockwise.
            case 6: sx = ty; sy = height - 1 - tx; break;
            case 7: sx = width - 1 - ty; sy = height - 1 - tx; break;
            case 8: sx = width - 1 - ty; sy = tx; break;
            }
            std::memcpy(out + tx * bpp, Row(sy) + sx * bpp, bpp);
        }
    }
    *this = std::move(target);
    return true;
}

bool CPixelBuffer::ConvertTo(PixelFormat target, std::string& error) {
    if (Empty() || target == format)
        return true;
    CPixelBuffer other;
    if (!other.Allocate(width, height, target, error))
        return false;
    for (int y = 0; y < height; ++y) {
        const std::uint8_t* in = Row(y);
        std::uint8_t* out = other.Row(y);
        if (target == ARGB32) {
            for (int x = 0; x < width; ++x, in += 3, out += 4) {
                // Red and blue trade places because ARGB32 stores blue first; new alpha is opaque
                // and alpha is dropped going back to RGB24.
                out[0] = in[2];
                out[1] = in[1];
                out[2] = in[0];
                out[3] = 255;
            }
        } else {
            for (int x = 0; x < width; ++x, in += 4, out += 3) {
                out[0] = in[2];
                out[1] = in[1];
                out[2] = in[0];
            }
        }
    }
    *this = std::move(other);
    return true;
}

QImage CPixelBuffer::ToQImage() const {
    if (Empty())
        return {};
    // QImage wraps these bytes without copying them, so the image is valid only while this buffer
    // lives and is not reallocated. Format_ARGB32 reads B, G, R, A on a little-endian host,
    // matching the layout here.
    return QImage(data.get(), width, height, static_cast<qsizetype>(stride),
                  format == ARGB32 ? QImage::Format_ARGB32 : QImage::Format_RGB888);
}

bool CPixelBuffer::FromQImage(const QImage& image, CPixelBuffer& out, std::string& error) {
    if (image.isNull()) {
        error = "Decode: empty picture";
        return false;
    }
    const PixelFormat f = image.hasAlphaChannel() ? ARGB32 : RGB24;
    // Only these two formats have a matching layout here; any other source format is converted
    // first.
    const QImage converted = image.convertToFormat(f == ARGB32 ? QImage::Format_ARGB32 : QImage::Format_RGB888);
    if (converted.isNull()) {
        error = "CxImage::Create can't allocate memory";
        return false;
    }
    CPixelBuffer result;
    if (!result.Allocate(converted.width(), converted.height(), f, error))
        return false;
    // Only the pixel bytes of each row are copied, since the QImage stride and the 4-byte padded
    // stride can differ.
    const std::size_t rowBytes = static_cast<std::size_t>(result.width) * result.BytesPerPixel();
    for (int y = 0; y < result.height; ++y)
        std::memcpy(result.Row(y), converted.constScanLine(y), rowBytes);
    out = std::move(result);
    return true;
}
