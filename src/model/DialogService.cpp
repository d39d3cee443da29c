// SPDX-License-Identifier: MIT
#include "model/DialogService.h"

#include <QImageReader>

using namespace Qt::StringLiterals;

// Maps a FileType to the patterns that match it and to the one extension written for it, and swaps
// the extension on a proposed name. The two switches are independent, so a new type needs a case
// in both.
QStringList filePatterns(FileType type)
{
    switch (type) {
    case FileType::VCard:
        return {u"*.vcf"_s, u"*.vcard"_s};
    case FileType::CommaSeparated:
        return {u"*.csv"_s};
    case FileType::TabSeparated:
        return {u"*.tsv"_s};
    case FileType::Workbook:
        return {u"*.xlsx"_s};
    case FileType::Image: {
        QStringList patterns;
        const QList<QByteArray> formats = QImageReader::supportedImageFormats();
        for (const QByteArray &format : formats)
            patterns.append(u"*."_s + QString::fromLatin1(format));
        return patterns;
    }
    case FileType::PDF:
        return {u"*.pdf"_s};
    case FileType::WordDocument:
        return {u"*.docx"_s};
    case FileType::Design:
        return {u"*.quillo"_s};
    case FileType::GLabelsTemplates:
        return {u"*.xml"_s};
    }
    // Reached only by a value outside the enumerators, as each has a case above.
    return {};
}

QString fileExtension(FileType type)
{
    switch (type) {
    case FileType::VCard:
        return u"vcf"_s;
    case FileType::CommaSeparated:
        return u"csv"_s;
    case FileType::TabSeparated:
        return u"tsv"_s;
    case FileType::Workbook:
        return u"xlsx"_s;
    case FileType::Image:
        return {};
    case FileType::PDF:
        return u"pdf"_s;
    case FileType::WordDocument:
        return u"docx"_s;
    case FileType::Design:
        return u"quillo"_s;
    case FileType::GLabelsTemplates:
        return u"xml"_s;
    }
    return {};
}

QString nameWithExtension(const QString &name, FileType type)
{
    QString result = name;
    const QString lower = name.toLower();
    // One suffix at most comes off: "a.pdf.docx" for PDF loses ".docx" and becomes "a.pdf.pdf".
    for (const QString &suffix : {u".pdf"_s, u".docx"_s}) {
        if (lower.endsWith(suffix)) {
            result.chop(suffix.size());
            break;
        }
    }
    const QString extension = fileExtension(type);
    // Image has no extension, so "sheet.pdf" comes back as "sheet", without a trailing dot.
    return extension.isEmpty() ? result : result + u"."_s + extension;
}
