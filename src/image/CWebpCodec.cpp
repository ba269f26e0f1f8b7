/*
 * Wraps libwebp: Detect checks the RIFF container tags, Decode writes straight into a CPixelBuffer
 * sized from the header, and Encode picks lossless or lossy coding from the quality setting.
 */
#include "image/CWebpCodec.h"

#include <cstring>

#include <webp/decode.h>
#include <webp/encode.h>

#include "image/ImageFormat.h"

int CWebpCodec::Format() const { return CXIMAGE_FORMAT_WEBP; }

bool CWebpCodec::Detect(std::span<const std::uint8_t> data) const {
    // RIFF at offset 0 and WEBP at offset 8; the four size bytes between are not checked.
    return data.size() >= 12 && std::memcmp(data.data(), "RIFF", 4) == 0 && std::memcmp(&data[8], "WEBP", 4) == 0;
}

bool CWebpCodec::Decode(std::span<const std::uint8_t> data, const CDecodeOptions&, CPixelBuffer& out,
                        std::string& error) const {
    WebPBitstreamFeatures features;
    if (WebPGetFeatures(data.data(), data.size(), &features) != VP8_STATUS_OK) {
        error = "WebP: damaged header";
        return false;
    }
    // The size comes from the header alone and is checked before any pixel memory is allocated.
    if (!CPixelBuffer::CheckSize(features.width, features.height, error))
        return false;
    CPixelBuffer picture;
    const bool alpha = features.has_alpha != 0;
    if (!picture.Allocate(features.width, features.height, alpha ? CPixelBuffer::ARGB32 : CPixelBuffer::RGB24, error))
        return false;
    // libwebp writes with the buffer's own stride and fails rather than write past size bytes;
    // BGRA matches the ARGB32 byte order and RGB the RGB24 order.
    const std::size_t size = picture.Stride() * static_cast<std::size_t>(picture.Height());
    const int stride = static_cast<int>(picture.Stride());
    const std::uint8_t* done = alpha ? WebPDecodeBGRAInto(data.data(), data.size(), picture.Row(0), size, stride)
                                     : WebPDecodeRGBInto(data.data(), data.size(), picture.Row(0), size, stride);
    if (!done) {
        error = "WebP: damaged picture data";
        return false;
    }
    out = std::move(picture);
    return true;
}

bool CWebpCodec::Encode(const CPixelBuffer& picture, const CEncodeOptions& options, std::vector<std::uint8_t>& out,
                        std::string& error) const {
    if (picture.Empty() || picture.Width() > WEBP_MAX_DIMENSION || picture.Height() > WEBP_MAX_DIMENSION) {
        error = "Encode: WebP pictures are 1 to 16383 pixels a side";
        return false;
    }
    std::uint8_t* bytes = nullptr;
    const int w = picture.Width(), h = picture.Height(), stride = static_cast<int>(picture.Stride());
    const std::uint8_t* in = picture.Row(0);
    const float quality = static_cast<float>(options.quality);
    std::size_t size = 0;
    // Quality 100 or more selects lossless coding; below that the quality goes to the lossy
    // encoder as a float.
    if (options.quality >= 100)
        size = picture.HasAlpha() ? WebPEncodeLosslessBGRA(in, w, h, stride, &bytes)
                                  : WebPEncodeLosslessRGB(in, w, h, stride, &bytes);
    else
        size = picture.HasAlpha() ? WebPEncodeBGRA(in, w, h, stride, quality, &bytes)
                                  : WebPEncodeRGB(in, w, h, stride, quality, &bytes);
    // A zero size marks failure, and the library buffer is still released.
    if (size == 0) {
        WebPFree(bytes);
        error = "WebP: cannot write";
        return false;
    }
    out.assign(bytes, bytes + size);
    WebPFree(bytes);
    return true;
}
