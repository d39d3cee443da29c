// SPDX-License-Identifier: MIT
#pragma once

#include <QByteArray>
#include <QImage>
#include <QJsonObject>
#include <QRectF>
#include <QSizeF>
#include <QString>

#include <optional>

// How text looks on a label and what it says: font, sizing, bold first line, alignment,
// the layout text with its field placeholders, and an optional picture shown on every
// label. The style travels as a JSON object (in the user's settings, see model/Settings,
// and inside design files), spelled with exactly the member names below.
struct LabelStyle
{
    enum class Alignment { Left, Center };

    // "{First Name} {Last Name}\n{Full Address}"
    static const QString &defaultLayout();
    // The largest fixed size a style may hold, in points: far beyond any label, well within
    // what PDF and Word files can say.
    static constexpr double maxFontSize = 200;

    QString fontFamily = QStringLiteral("Helvetica Neue");
    bool autoSize = true;
    double fontSize = 11; // points, above 0 and at most maxFontSize; used only when autoSize is false
    bool boldFirstLine = false;
    Alignment alignment = Alignment::Left;
    QString layout = defaultLayout();
    // PNG bytes already normalised by LabelImage::normalizedPNG; absent without a picture.
    std::optional<QByteArray> imagePNG;

    // The JSON object with the seven keys; "imagePNG" (standard Base64) only with a picture.
    QJsonObject toJson() const;
    // The style from such an object, or nothing when a required key is missing, a value has
    // the wrong JSON type, "alignment" is neither "left" nor "center", or "imagePNG" is not
    // valid Base64, or "fontSize" is not a size above 0 and at most maxFontSize. Unknown keys
    // are ignored.
    static std::optional<LabelStyle> fromJson(const QJsonObject &object);

    friend bool operator==(const LabelStyle &, const LabelStyle &) = default;
};

// "left" / "center"
QString alignmentName(LabelStyle::Alignment alignment);
std::optional<LabelStyle::Alignment> alignmentNamed(const QString &name);

// The style's picture decoded for drawing, kept beside the style so renderers decode it once.
struct LabelImage
{
    QByteArray png;   // the bytes it was made from (the style's imagePNG)
    QImage image;     // decoded, premultiplied
    QSizeF pixelSize; // pixels of the decoded bitmap

    // Nothing when the bytes are absent or cannot be decoded (including pictures too large
    // to decode safely).
    static std::optional<LabelImage> fromPNG(const std::optional<QByteArray> &png);

    // The picture in `bytes` (any format Qt reads) redrawn so that its longer side is at most
    // `maxPixels` pixels, never enlarged, as an sRGB PNG with alpha. Nothing when the bytes
    // cannot be decoded, or the picture is too large to decode within the reader's
    // allocation limit.
    static std::optional<QByteArray> normalizedPNG(const QByteArray &bytes, int maxPixels = 512);

    // The largest rectangle with the picture's proportions inside `box`, centred in it; the
    // box itself when the picture has a zero side.
    QRectF fitted(const QRectF &box) const;

    friend bool operator==(const LabelImage &a, const LabelImage &b)
    {
        return a.png == b.png;
    }
};
