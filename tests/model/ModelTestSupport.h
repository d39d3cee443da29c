// SPDX-License-Identifier: MIT
#pragma once

#include "contacts/ContactRecord.h"

#include <QByteArray>
#include <QFile>
#include <QRegularExpression>
#include <QString>

namespace ModelTest {

// A record as the loader would make it: built by the one record builder, numbered `id`.
// Without a street the record has no address.
inline ContactRecord person(qint64 id, const QString &first, const QString &last,
                            const QString &street = {}, const QString &city = {},
                            const QString &postal = {})
{
    VCardConverter::AddressParts parts;
    parts.street = street;
    parts.city = city;
    parts.postal = postal;
    QString full;
    if (!street.isEmpty())
        full = street + QLatin1Char('\n') + city + QLatin1Char(' ') + postal;
    ContactRecord record =
        VCardConverter::buildRecord({}, {}, first, {}, last, {}, {}, parts, full);
    record.id = id;
    return record;
}

inline LoadedFile loaded(const QList<ContactRecord> &records,
                         const QString &source = QStringLiteral("/tmp/Family.vcf"))
{
    return LoadedFile{{source}, records};
}

// The page count a PDF states in its page tree.
inline int pageCount(const QByteArray &pdf)
{
    static const QRegularExpression count(QStringLiteral("/Count (\\d+)"));
    const QRegularExpressionMatch match = count.match(QString::fromLatin1(pdf));
    return match.hasMatch() ? match.captured(1).toInt() : -1;
}

inline bool writeFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

inline QByteArray readFile(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace ModelTest
