// SPDX-License-Identifier: MIT
#include "labels/LabelTemplate.h"

#include <QHashFunctions>

#include <algorithm>

const QList<LabelTemplate> &LabelTemplate::all()
{
    // The first four are the same 30-up sheet sold under four product numbers.
    static const QList<LabelTemplate> catalogue = {
        {QStringLiteral("5160"), QStringLiteral("Address"), QStringLiteral("1\" \u00D7 2\u215D\""), 3, 10, 2.625, 1, 0.5, 0.1875,
         2.75, 1, 11, 7, 3},
        {QStringLiteral("8160"), QStringLiteral("Address"), QStringLiteral("1\" \u00D7 2\u215D\""), 3, 10, 2.625, 1, 0.5, 0.1875,
         2.75, 1, 11, 7, 3},
        {QStringLiteral("18660"), QStringLiteral("Clear Address"), QStringLiteral("1\" \u00D7 2\u215D\""), 3, 10, 2.625, 1, 0.5,
         0.1875, 2.75, 1, 11, 7, 3},
        {QStringLiteral("8660"), QStringLiteral("Clear Address"), QStringLiteral("1\" \u00D7 2\u215D\""), 3, 10, 2.625, 1, 0.5,
         0.1875, 2.75, 1, 11, 7, 3},
        {QStringLiteral("8662"), QStringLiteral("Clear Address"), QStringLiteral("1\u2153\" \u00D7 4\""), 2, 7, 4, 4.0 / 3.0,
         5.0 / 6.0, 0.15625, 4.1875, 4.0 / 3.0, 13, 10, 4},
        {QStringLiteral("5167"), QStringLiteral("Return Address"), QStringLiteral("\u00BD\" \u00D7 1\u00BE\""), 4, 20, 1.75, 0.5,
         0.5, 0.3, 2.05, 0.5, 7.5, 5, 2},
    };
    return catalogue;
}

LabelTemplate LabelTemplate::named(const QString &id)
{
    for (const LabelTemplate &t : all()) {
        if (t.id == id)
            return t;
    }
    return all().first();
}

bool LabelTemplate::isKnown(const QString &id)
{
    const QList<LabelTemplate> &catalogue = all();
    return std::any_of(catalogue.cbegin(), catalogue.cend(),
                       [&id](const LabelTemplate &t) { return t.id == id; });
}

QString LabelTemplate::title() const
{
    return QStringLiteral("Avery ") + id;
}

QString LabelTemplate::menuTitle() const
{
    return QStringLiteral("Avery ") + id + QStringLiteral(" \u00B7 ") + kind;
}

QString LabelTemplate::detail() const
{
    return sizeText + QStringLiteral(" \u00B7 ") + QString::number(perSheet()) + QStringLiteral(" per sheet");
}

bool LabelTemplate::suggestsRepeating() const
{
    return kind == u"Return Address";
}

QRectF LabelTemplate::rect(qint64 index) const
{
    const qint64 column = columns > 0 ? index % columns : 0;
    const qint64 row = columns > 0 && rows > 0 ? (index / columns) % rows : 0;
    return QRectF((double(column) * hPitch + left) * 72, (double(row) * vPitch + top) * 72,
                  width * 72, height * 72);
}

namespace {

// Negative zero equals zero, so it must hash alike.
size_t hashDouble(double value, size_t seed)
{
    return qHash(value == 0 ? 0.0 : value, seed);
}

} // namespace

size_t qHash(const LabelTemplate &t, size_t seed)
{
    QtPrivate::QHashCombine combine;
    seed = combine(seed, t.id);
    seed = combine(seed, t.kind);
    seed = combine(seed, t.sizeText);
    seed = combine(seed, t.columns);
    seed = combine(seed, t.rows);
    for (double value : {t.width, t.height, t.top, t.left, t.hPitch, t.vPitch, t.maxFontSize,
                         t.paddingX, t.paddingY})
        seed = combine(seed, hashDouble(value, 0));
    return seed;
}
