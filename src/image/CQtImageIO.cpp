/*
 * Bridges CPixelBuffer and Qt's QImageReader and QImageWriter over in-memory QBuffer devices. A
 * codec names a Qt format and gets back a buffer or bytes, with its own name in any error text.
 */
#include "image/CQtImageIO.h"

#include <QBuffer>
#include <QByteArray>
#include <QImage>
#include <QImageReader>
#include <QImageWriter>

bool CQtImageIO::Decode(std::span<const std::uint8_t> data, const char* qtFormat, const char* name,
                        CPixelBuffer& out, std::string& error) {
    // fromRawData wraps the span without copying, so the span only has to stay valid for the reads
    // made within this call.
    const QByteArray bytes = QByteArray::fromRawData(reinterpret_cast<const char*>(data.data()),
                                                     static_cast<qsizetype>(data.size()));
    QBuffer device;
    device.setData(bytes);
    device.open(QIODevice::ReadOnly);
    QImageReader reader(&device, qtFormat);
    // The pixels come back as stored, with no orientation applied by Qt.
    reader.setAutoTransform(false);
    // Refuse oversized pictures from their header, before Qt allocates them.
    const QSize size = reader.size();
    if (size.isValid() && !CPixelBuffer::CheckSize(size.width(), size.height(), error))
        return false;
    QImage image;
    if (!reader.read(&image)) {
        error = std::string(name) + ": " + reader.errorString().toStdString();
        return false;
    }
    // Checked again because the header may give no size (an invalid QSize skips the first check),
    // and the decoded picture is what gets stored.
    if (!CPixelBuffer::CheckSize(image.width(), image.height(), error))
        return false;
    return CPixelBuffer::FromQImage(image, out, error);
}

bool CQtImageIO::Encode(const CPixelBuffer& picture, const char* qtFormat, const char* name, int quality,
                        std::vector<std::uint8_t>& out, std::string& error) {
    QByteArray bytes;
    QBuffer device(&bytes);
    device.open(QIODevice::WriteOnly);
    QImageWriter writer(&device, qtFormat);
    writer.setQuality(quality);
    // ToQImage shares the buffer's pixels, which stay alive and unchanged for the whole write.
    if (picture.Empty() || !writer.write(picture.ToQImage())) {
        error = std::string("Encode: ") + name + ": " + writer.errorString().toStdString();
        return false;
    }
    out.assign(bytes.begin(), bytes.end());
    return true;
}
