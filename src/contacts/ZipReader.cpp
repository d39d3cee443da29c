// SPDX-License-Identifier: MIT
#include "contacts/ZipReader.h"

std::optional<ZipReader> ZipReader::open(const QByteArray &)
{
    return std::nullopt;
}

std::optional<QByteArray> ZipReader::file(const QString &) const
{
    return std::nullopt;
}
