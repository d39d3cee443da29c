// SPDX-License-Identifier: MIT
#include "export/StoredZip.h"

StoredZip::StoredZip(const QDateTime &) {}

void StoredZip::add(const QString &name, const QString &text)
{
    add(name, text.toUtf8());
}

void StoredZip::add(const QString &, const QByteArray &) {}

QByteArray StoredZip::finish() const
{
    return {};
}
