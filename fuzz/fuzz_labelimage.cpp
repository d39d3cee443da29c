// SPDX-License-Identifier: MIT
// Picture bytes of any kind, as the design panel takes a picture the user picks and as a style
// read from settings or a design file decodes its picture: LabelImage::normalizedPNG, then
// LabelImage::fromPNG. A picture that normalises must decode again, no larger than the limit.
#include "labels/LabelStyle.h"

#include <QByteArray>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char *>(data), qsizetype(size));
    (void)LabelImage::fromPNG(bytes);

    constexpr int maxPixels = 512;
    const std::optional<QByteArray> png = LabelImage::normalizedPNG(bytes, maxPixels);
    if (!png)
        return 0;
    const std::optional<LabelImage> image = LabelImage::fromPNG(*png);
    if (!image)
        std::abort(); // a normalised picture that does not decode
    const QSizeF pixels = image->pixelSize;
    if (pixels.width() < 1 || pixels.height() < 1
        || std::max(pixels.width(), pixels.height()) > maxPixels)
        std::abort(); // not within 1 … maxPixels on each side
    return 0;
}
