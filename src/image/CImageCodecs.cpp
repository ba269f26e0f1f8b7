/*
 * Holds one instance of each codec and routes decoding through them. All builds function-local
 * statics on its first call, so the list is made once. Its order decides which codec gets the
 * first try at a file that several codecs would detect. Decode tries the requested format's codec,
 * then every other codec whose Detect accepts the data.
 */
#include "image/CImageCodecs.h"

#include "image/CBmpCodec.h"
#include "image/CGifCodec.h"
#include "image/CHeifCodec.h"
#include "image/CIcoCodec.h"
#include "image/CJpeg2000Codec.h"
#include "image/CJpegCodec.h"
#include "image/CPcxCodec.h"
#include "image/CPgxCodec.h"
#include "image/CPngCodec.h"
#include "image/CPnmCodec.h"
#include "image/CRasCodec.h"
#include "image/CTgaCodec.h"
#include "image/CTiffCodec.h"
#include "image/CWbmpCodec.h"
#include "image/CWebpCodec.h"
#include "image/CWmfCodec.h"
#include "image/ImageFormat.h"

const std::vector<const CImageCodec*>& CImageCodecs::All() {
    static const CBmpCodec bmp;
    static const CJpegCodec jpeg;
    static const CIcoCodec ico;
    static const CGifCodec gif;
    static const CPngCodec png;
    static const CTiffCodec tiff;
    static const CTgaCodec tga;
    static const CPcxCodec pcx;
    static const CWbmpCodec wbmp;
    static const CWmfCodec wmf;
    static const CJpeg2000Codec jp2(CXIMAGE_FORMAT_JP2);
    static const CJpeg2000Codec jpc(CXIMAGE_FORMAT_JPC);
    static const CPgxCodec pgx;
    static const CPnmCodec pnm;
    static const CRasCodec ras;
    static const CHeifCodec heif(CXIMAGE_FORMAT_HEIF);
    static const CWebpCodec webp;
    static const CHeifCodec avif(CXIMAGE_FORMAT_AVIF);
    // HEIF and AVIF both detect ftyp files, but each object accepts only its own kind, so their
    // order does not matter between them.
    static const std::vector<const CImageCodec*> all = {&bmp, &jpeg, &ico,  &gif, &png, &tiff, &tga,  &pcx,  &wbmp,
                                                        &wmf, &jp2,  &jpc,  &pgx, &pnm, &ras,  &heif, &webp, &avif};
    return all;
}

const CImageCodec* CImageCodecs::Find(int format) {
    // Linear search that returns the first match; JP2 and JPC are separate objects with separate
    // numbers.
    for (const CImageCodec* codec : All())
        if (codec->Format() == format)
            return codec;
    return nullptr;
}

bool CImageCodecs::Decode(std::span<const std::uint8_t> data, int format, const CDecodeOptions& options,
                          CPixelBuffer& out, int& decodedFormat, std::string& error, std::string* reason) {
    // firstError is filled only by the requested codec, with either its "not a" refusal or its
    // decode error.
    std::string firstError;
    if (const CImageCodec* codec = Find(format)) {
        if (!codec->Detect(data))
            firstError = std::string("Decode: not a ") + codec->Name() + " file";
        else if (codec->Decode(data, options, out, firstError)) {
            decodedFormat = format;
            return true;
        }
    }
    std::string firstComplaint = firstError;
    for (const CImageCodec* codec : All()) {
        // The requested codec is skipped here so it is never tried twice.
        if (codec->Format() == format || !codec->Detect(data))
            continue;
        std::string complaint;
        // out is passed straight through; by the CImageCodec contract, a failed attempt leaves it
        // untouched for the next codec.
        if (codec->Decode(data, options, out, complaint)) {
            decodedFormat = codec->Format();
            return true;
        }
        // Only the first complaint is kept. If the requested codec's Detect refused the data, that
        // "not a" message is already here, and later complaints are dropped.
        if (firstComplaint.empty())
            firstComplaint = complaint;
    }
    if (reason)
        *reason = firstComplaint.empty() ? "Decode: Unknown or wrong format" : firstComplaint;
    // With a format number that has no codec, firstError stays empty, so error gets the generic
    // text while reason may still hold a later codec's complaint.
    error = firstError.empty() ? "Decode: Unknown or wrong format" : firstError;
    return false;
}
