// SPDX-License-Identifier: MIT
#pragma once

#include "contacts/ContactLoader.h"
#include "contacts/ContactRecord.h"

#include <QRegularExpression>
#include <QString>

namespace ModelTest {

// A record as the loader would make it: built by the one record builder, numbered `id`.
// Without a street the record has no address.
inline ContactRecord person(qint64 id, const QString &first, const QString &last,
                            const QString &street = {}, const QString &city = {},
                            const QString &postal = {})
{
    PostalAddress address;
    address.streetLines = {street};
    address.city = city;
    address.postalCode = postal;
    QString full;
    if (!street.isEmpty())
        full = street + QLatin1Char('\n') + city + QLatin1Char(' ') + postal;
    ContactRecord record =
        ContactRecord::build({.first = first, .last = last}, address, {}, full);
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

} // namespace ModelTest
