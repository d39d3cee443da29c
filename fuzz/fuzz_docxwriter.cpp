// SPDX-License-Identifier: MIT
// The Word label sheet for any texts and style: every XML part of the .docx must be well-formed
// (expat, which is as strict as Word). Input: a byte choosing the template, a byte of style
// flags, eight bytes of font size (any finite double, as a design file may hold), then UTF-8
// text: the font family up to the first line feed, then labels separated by U+001E, their
// lines by line feeds.
#include "contacts/ZipReader.h"
#include "labels/LabelDocx.h"
#include "labels/LabelStyle.h"
#include "labels/LabelTemplate.h"

#include <QBuffer>
#include <QDateTime>
#include <QGuiApplication>
#include <QImage>

#include <expat.h>

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>

namespace {

// A small picture, for the label layout with a picture column.
std::optional<LabelImage> picture()
{
    QImage image(3, 2, QImage::Format_ARGB32);
    image.fill(Qt::darkCyan);
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "png");
    return LabelImage::fromPNG(png);
}

bool wellFormed(const QByteArray &xml)
{
    XML_Parser parser = XML_ParserCreate(nullptr);
    const bool ok = XML_Parse(parser, xml.constData(), int(xml.size()), XML_TRUE) == XML_STATUS_OK;
    XML_ParserFree(parser);
    return ok;
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    // Fonts measure the labels: that needs a GUI application, which needs no display here.
    // It lives as long as the process: tearing it down at exit frees Qt's font database in an
    // order that leaves fontconfig's patterns unreferenced, which LeakSanitizer then reports.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    static QGuiApplication *app = new QGuiApplication(*argc, *argv);
    (void)app;
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    constexpr size_t header = 2 + sizeof(double);
    if (size < header)
        return 0;
    const QList<LabelTemplate> &templates = LabelTemplate::all();
    const LabelTemplate &labelTemplate = templates.at(data[0] % templates.size());

    LabelStyle style;
    const uint8_t flags = data[1];
    style.boldFirstLine = flags & 1;
    style.alignment = (flags & 2) ? LabelStyle::Alignment::Center : LabelStyle::Alignment::Left;
    style.autoSize = flags & 4;
    double fontSize = 0;
    std::memcpy(&fontSize, data + 2, sizeof fontSize);
    if (std::isfinite(fontSize))
        style.fontSize = fontSize;
    static const std::optional<LabelImage> image = picture();
    const std::optional<LabelImage> noImage;

    const QString text = QString::fromUtf8(reinterpret_cast<const char *>(data + header),
                                           qsizetype(size - header));
    const qsizetype familyEnd = text.indexOf(QLatin1Char('\n'));
    style.fontFamily = text.left(familyEnd);
    QList<QStringList> labels;
    if (familyEnd >= 0) {
        for (const QString &label : text.mid(familyEnd + 1).split(QChar(0x1E)))
            labels.append(label.split(QLatin1Char('\n')));
    }

    const QByteArray docx = LabelDocx::make(labels, labelTemplate, style,
                                            (flags & 8) ? image : noImage, 0,
                                            QDateTime(QDate(2024, 1, 2), QTime(3, 4, 5)));
    const std::optional<ZipReader> archive = ZipReader::open(docx);
    if (!archive)
        std::abort(); // not a ZIP archive our own reader opens
    for (const QString &name : archive->names()) {
        if (!name.endsWith(QLatin1String(".xml")) && !name.endsWith(QLatin1String(".rels")))
            continue;
        const std::optional<QByteArray> part = archive->file(name);
        if (!part || !wellFormed(*part))
            std::abort(); // a part that is missing or not well-formed XML
    }
    return 0;
}
