// SPDX-License-Identifier: MIT
#include "ui/Icons.h"

#include <QHash>
#include <QImage>
#include <QPainter>
#include <QSvgRenderer>

using namespace Qt::StringLiterals;

namespace Icons {
namespace {

// Freedesktop icon names of the same meaning, for the symbols that have one.
const QHash<QString, QString> &themeNames()
{
    // Symbols left out of this table have no theme lookup: themed() finds no name for them and
    // draws the bundled SVG.
    static const QHash<QString, QString> names = {
        {u"tablecells"_s, u"x-office-spreadsheet"_s},
        {u"doc.richtext"_s, u"x-office-document"_s},
        {u"printer"_s, u"document-print"_s},
        {u"text.alignleft"_s, u"format-justify-left"_s},
        {u"text.aligncenter"_s, u"format-justify-center"_s},
        {u"checkmark"_s, u"object-select"_s},
    };
    return names;
}

// The SVGs are black strokes and fills, with white where a filled shape has a cut-out. The
// darkness of each pixel becomes the coverage of `color`, so cut-outs turn transparent.
QImage tinted(const QString &symbol, int pixels, const QColor &color)
{
    QImage image(pixels, pixels, QImage::Format_ARGB32);
    // A new QImage holds undefined pixels, so it is cleared first. An SVG that does not load then
    // yields an empty picture of the requested size.
    image.fill(Qt::transparent);
    QSvgRenderer renderer(u":/quillo/icons/"_s + symbol + u".svg"_s);
    if (!renderer.isValid())
        return image;
    {
        // The inner scope ends the painter before the loop below reads and rewrites the pixels it
        // drew.
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing);
        renderer.render(&painter);
    }
    const QRgb target = color.rgb();
    const int targetAlpha = color.alpha();
    for (int y = 0; y < image.height(); ++y) {
        auto *line = reinterpret_cast<QRgb *>(image.scanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            const QRgb pixel = line[x];
            const int alpha = qAlpha(pixel);
            if (alpha == 0)
                continue;
            // Unpremultiplied grey level of the source pixel.
            const int grey = qGray(qUnpremultiply(pixel));
            // For black strokes: a pixel with alpha 128 and grey 0 gives 128 * 255 / 255 = 128,
            // and with a target alpha of 102 it becomes 128 * 102 / 255 = 51. Opaque white has
            // grey 255 and gives 0.
            const int coverage = alpha * (255 - grey) / 255 * targetAlpha / 255;
            line[x] = qRgba(qRed(target), qGreen(target), qBlue(target), coverage);
        }
    }
    return image;
}

bool realThemeHas(const QString &name)
{
    // hicolor is the freedesktop fallback theme, so a hit there does not count as the desktop
    // having its own picture.
    const QString theme = QIcon::themeName();
    return !theme.isEmpty() && theme != u"hicolor"_s && QIcon::hasThemeIcon(name);
}

} // namespace

QPixmap pixmap(const QString &symbol, int size, const QColor &color, qreal devicePixelRatio)
{
    // Size 16 at ratio 1.25 gives 20 real pixels. The minimum of 1 keeps the image from being null
    // when the size rounds to zero.
    const int pixels = qMax(1, qRound(size * devicePixelRatio));
    QPixmap result = QPixmap::fromImage(tinted(symbol, pixels, color));
    // With the ratio set, the pixmap is laid out at its logical size again, not at its pixel
    // count.
    result.setDevicePixelRatio(devicePixelRatio);
    return result;
}

QIcon symbol(const QString &symbol, const QColor &color, const QColor &disabledColor)
{
    QIcon icon;
    QColor faded = disabledColor;
    // A default QColor is invalid, which means the caller gave no disabled colour: the normal one
    // is used at 40 % of its opacity.
    if (!faded.isValid()) {
        faded = color;
        faded.setAlphaF(color.alphaF() * 0.4);
    }
    // Each size is rendered from the SVG itself, so QIcon can pick a near match instead of scaling
    // one picture far.
    for (int size : {16, 20, 24, 32, 48, 64}) {
        icon.addPixmap(QPixmap::fromImage(tinted(symbol, size, color)), QIcon::Normal);
        icon.addPixmap(QPixmap::fromImage(tinted(symbol, size, faded)), QIcon::Disabled);
    }
    return icon;
}

QIcon themed(const QString &symbolName, const QColor &color, const QColor &disabledColor)
{
    const QString name = themeNames().value(symbolName);
    // A theme icon brings its own colours; both colour arguments matter only for the bundled
    // picture.
    if (!name.isEmpty() && realThemeHas(name))
        return QIcon::fromTheme(name);
    return symbol(symbolName, color, disabledColor);
}

} // namespace Icons
