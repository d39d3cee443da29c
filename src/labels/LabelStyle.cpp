// SPDX-License-Identifier: MIT
#include "labels/LabelStyle.h"

#include <QBuffer>
#include <QColorSpace>
#include <QImageReader>
#include <QImageWriter>
#include <QJsonValue>

#include <algorithm>
#include <cmath>

namespace {

// Standard Base64 with padding and nothing else (no line breaks, no URL alphabet).
std::optional<QByteArray> decodeBase64(const QString &text)
{
    const QByteArray ascii = text.toLatin1();
    if (ascii.size() % 4 != 0 || QString::fromLatin1(ascii) != text)
        return std::nullopt;
    auto decoded = QByteArray::fromBase64Encoding(
        ascii, QByteArray::Base64Encoding | QByteArray::AbortOnBase64DecodingErrors);
    if (!decoded)
        return std::nullopt;
    return *decoded;
}

// Bytes that a 32-bit bitmap of that size needs.
qint64 bitmapBytes(QSize size)
{
    return qint64(size.width()) * qint64(size.height()) * 4;
}

// Whether a 32-bit bitmap of that size stays within the image reader's allocation limit.
// Every picture is scaled as a 32-bit bitmap, so a 1-bit picture that decodes cheaply can
// still be far too large to work with; both are refused alike.
bool withinAllocationLimit(QSize size)
{
    const qint64 limitMB = QImageReader::allocationLimit();
    if (limitMB <= 0)
        return true;
    return bitmapBytes(size) <= limitMB * 1024 * 1024;
}

// The first image in `bytes`, in any format Qt reads; a null image when there is none or
// it is too large to decode safely.
QImage decode(const QByteArray &bytes)
{
    QBuffer buffer;
    buffer.setData(bytes);
    if (!buffer.open(QIODevice::ReadOnly))
        return {};
    QImageReader reader(&buffer);
    const QSize announced = reader.size();
    if (announced.isValid() && !withinAllocationLimit(announced))
        return {};
    QImage image;
    if (!reader.read(&image) || image.isNull() || !withinAllocationLimit(image.size()))
        return {};
    return image;
}

} // namespace

const QString &LabelStyle::defaultLayout()
{
    static const QString layout = QStringLiteral("{First Name} {Last Name}\n{Full Address}");
    return layout;
}

QString alignmentName(LabelStyle::Alignment alignment)
{
    return alignment == LabelStyle::Alignment::Center ? QStringLiteral("center")
                                                      : QStringLiteral("left");
}

std::optional<LabelStyle::Alignment> alignmentNamed(const QString &name)
{
    if (name == u"left")
        return LabelStyle::Alignment::Left;
    if (name == u"center")
        return LabelStyle::Alignment::Center;
    return std::nullopt;
}

QJsonObject LabelStyle::toJson() const
{
    QJsonObject object;
    object.insert(QStringLiteral("fontFamily"), fontFamily);
    object.insert(QStringLiteral("autoSize"), autoSize);
    object.insert(QStringLiteral("fontSize"), fontSize);
    object.insert(QStringLiteral("boldFirstLine"), boldFirstLine);
    object.insert(QStringLiteral("alignment"), alignmentName(alignment));
    object.insert(QStringLiteral("layout"), layout);
    if (imagePNG)
        object.insert(QStringLiteral("imagePNG"), QString::fromLatin1(imagePNG->toBase64()));
    return object;
}

std::optional<LabelStyle> LabelStyle::fromJson(const QJsonObject &object)
{
    const QJsonValue family = object.value(QStringLiteral("fontFamily"));
    const QJsonValue autoSize = object.value(QStringLiteral("autoSize"));
    const QJsonValue fontSize = object.value(QStringLiteral("fontSize"));
    const QJsonValue bold = object.value(QStringLiteral("boldFirstLine"));
    const QJsonValue alignment = object.value(QStringLiteral("alignment"));
    const QJsonValue layout = object.value(QStringLiteral("layout"));
    if (!family.isString() || !autoSize.isBool() || !fontSize.isDouble() || !bold.isBool()
        || !alignment.isString() || !layout.isString())
        return std::nullopt;
    const auto parsedAlignment = alignmentNamed(alignment.toString());
    if (!parsedAlignment)
        return std::nullopt;
    // A size no label can be set in: 0 would set every line on top of the next, a negative
    // size stacks them upwards, and a huge one prints nothing (or overflows the Word file's
    // half-points). Refused like any other value out of range, whether or not it is used.
    const double size = fontSize.toDouble();
    if (!std::isfinite(size) || size <= 0 || size > maxFontSize)
        return std::nullopt;

    LabelStyle style;
    style.fontFamily = family.toString();
    style.autoSize = autoSize.toBool();
    style.fontSize = fontSize.toDouble();
    style.boldFirstLine = bold.toBool();
    style.alignment = *parsedAlignment;
    style.layout = layout.toString();

    const QJsonValue image = object.value(QStringLiteral("imagePNG"));
    if (!image.isUndefined()) {
        if (!image.isString())
            return std::nullopt;
        style.imagePNG = decodeBase64(image.toString());
        if (!style.imagePNG)
            return std::nullopt;
    }
    return style;
}

std::optional<LabelImage> LabelImage::fromPNG(const std::optional<QByteArray> &png)
{
    if (!png)
        return std::nullopt;
    QImage image = decode(*png);
    if (image.isNull())
        return std::nullopt;
    LabelImage result;
    result.png = *png;
    result.pixelSize = QSizeF(image.size());
    result.image = image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    if (result.image.isNull())
        return std::nullopt;
    return result;
}

std::optional<QByteArray> LabelImage::normalizedPNG(const QByteArray &bytes, int maxPixels)
{
    QImage image = decode(bytes);
    if (image.isNull())
        return std::nullopt;

    const int w = image.width();
    const int h = image.height();
    const double scale = std::min(double(maxPixels) / double(std::max(w, h)), 1.0);
    const int newWidth = std::max(1, int(std::trunc(w * scale)));
    const int newHeight = std::max(1, int(std::trunc(h * scale)));

    // Scale in the premultiplied format so transparent pixels do not bleed their colour.
    image.convertTo(QImage::Format_ARGB32_Premultiplied);
    if (image.isNull())
        return std::nullopt;
    if (newWidth != w || newHeight != h) {
        image = image.scaled(newWidth, newHeight, Qt::IgnoreAspectRatio,
                             Qt::SmoothTransformation);
        if (image.isNull())
            return std::nullopt;
    }
    // Pictures without a colour profile are taken to be sRGB, as browsers and most image
    // programs take them.
    const QColorSpace srgb(QColorSpace::SRgb);
    if (!image.colorSpace().isValid())
        image.setColorSpace(srgb);
    else if (image.colorSpace() != srgb)
        image.convertToColorSpace(srgb);
    image.convertTo(QImage::Format_RGBA8888_Premultiplied);
    if (image.isNull())
        return std::nullopt;

    QByteArray png;
    QBuffer buffer(&png);
    if (!buffer.open(QIODevice::WriteOnly))
        return std::nullopt;
    QImageWriter writer(&buffer, "png");
    if (!writer.write(image))
        return std::nullopt;
    return png;
}

QRectF LabelImage::fitted(const QRectF &box) const
{
    const double pw = pixelSize.width();
    const double ph = pixelSize.height();
    if (!(pw > 0) || !(ph > 0))
        return box;
    const double s = std::min(box.width() / pw, box.height() / ph);
    const double w = pw * s;
    const double h = ph * s;
    return QRectF(box.center().x() - w / 2, box.center().y() - h / 2, w, h);
}
