// SPDX-License-Identifier: MIT
#include "export/XLSXWriter.h"

namespace XLSXWriter {

QByteArray make(const QStringList &, const QList<QStringList> &, const QList<double> &,
                const QSet<qint64> &, const QString &, const QDateTime &)
{
    return {};
}

QString columnName(qint64)
{
    return {};
}

QString escape(const QString &text)
{
    return text;
}

} // namespace XLSXWriter
