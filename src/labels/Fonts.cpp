// SPDX-License-Identifier: MIT
#include "labels/Fonts.h"

#include "core/Text.h"

#include <QFontDatabase>
#include <QFontInfo>
#include <QHash>
#include <QMutex>
#include <QRawFont>
#include <QSet>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace Fonts {
namespace {

// Well-known families and the installed families with their letter widths, best match first:
// Nimbus Sans, Nimbus Roman and Nimbus Mono PS are URW's clones of Helvetica, Times and
// Courier; the Liberation families are Red Hat's clones of Arial, Times New Roman and Courier
// New (whose widths are Helvetica's, Times's and Courier's again). Helvetica Neue has no free
// clone; Helvetica's clone is the nearest.
struct Equivalent
{
    const char16_t *family;
    QList<QString> equivalents;
};

const QList<Equivalent> &equivalents()
{
    static const QList<Equivalent> table = {
        {u"Helvetica Neue", {u"Nimbus Sans"_s, u"Liberation Sans"_s}},
        {u"Helvetica", {u"Nimbus Sans"_s, u"Liberation Sans"_s}},
        {u"Arial", {u"Liberation Sans"_s, u"Nimbus Sans"_s}},
        {u"Times", {u"Nimbus Roman"_s, u"Liberation Serif"_s}},
        {u"Times New Roman", {u"Liberation Serif"_s, u"Nimbus Roman"_s}},
        {u"Courier", {u"Nimbus Mono PS"_s, u"Liberation Mono"_s}},
        {u"Courier New", {u"Liberation Mono"_s, u"Nimbus Mono PS"_s}},
    };
    return table;
}

bool installed(const QString &family)
{
    return !family.isEmpty() && QFontDatabase::hasFamily(family);
}

QFont regular(const QString &family)
{
    QFont font(family);
    font.setWeight(QFont::Normal);
    font.setStyle(QFont::StyleNormal);
    return font;
}

// A code point the text layout draws as nothing: spaces, line breaks, controls and invisible
// format characters (joiners, direction marks). An unassigned code point needs a glyph like
// any other, and no font has one.
bool needsNoGlyph(char32_t c)
{
    switch (QChar::category(c)) {
    case QChar::Separator_Space:
    case QChar::Separator_Line:
    case QChar::Separator_Paragraph:
    case QChar::Other_Control:
    case QChar::Other_Format:
        return true;
    default:
        return false;
    }
}

// Whether any installed family has a glyph for a code point, remembered per code point: the
// answer cannot change while the program runs (fonts installed later appear after a restart,
// as in the font list).
class GlyphCoverage
{
public:
    bool anyFontHas(char32_t c)
    {
        const QMutexLocker lock(&m_mutex);
        const auto found = m_known.constFind(c);
        if (found != m_known.constEnd())
            return *found;
        if (m_fonts.isEmpty()) {
            for (const QString &family : QFontDatabase::families()) {
                QRawFont raw = QRawFont::fromFont(regular(family));
                if (raw.isValid())
                    m_fonts.append(raw);
            }
        }
        const bool has = std::any_of(m_fonts.cbegin(), m_fonts.cend(),
                                     [c](const QRawFont &raw) { return raw.supportsCharacter(uint(c)); });
        m_known.insert(c, has);
        return has;
    }

private:
    QMutex m_mutex;
    QList<QRawFont> m_fonts;
    QHash<char32_t, bool> m_known;
};

GlyphCoverage &coverage()
{
    static GlyphCoverage instance;
    return instance;
}

} // namespace

const QStringList &families()
{
    static const QStringList sorted = [] {
        QStringList names;
        for (const QString &family : QFontDatabase::families())
            names.append(plainFamily(family));
        names.removeDuplicates();
        std::stable_sort(names.begin(), names.end(), [](const QString &a, const QString &b) {
            return Text::localizedStandardCompare(a, b) < 0;
        });
        return names;
    }();
    return sorted;
}

QString plainFamily(const QString &family)
{
    // Qt adds " [foundry]" to tell apart families of the same name.
    if (!family.endsWith(u']'))
        return family;
    const qsizetype open = family.lastIndexOf(u" ["_s);
    return open > 0 ? family.left(open) : family;
}

QFont resolved(const QString &family)
{
    const QString plain = plainFamily(family);
    if (installed(plain))
        return regular(plain);
    for (const Equivalent &entry : equivalents()) {
        if (plain.compare(QStringView(entry.family), Qt::CaseInsensitive) != 0)
            continue;
        for (const QString &equivalent : entry.equivalents) {
            if (installed(equivalent))
                return regular(equivalent);
        }
    }
    // A full font name: "DejaVu Sans Bold" is the family "DejaVu Sans" in its style "Bold".
    for (qsizetype cut = plain.lastIndexOf(u' '); cut > 0; cut = plain.lastIndexOf(u' ', cut - 1)) {
        const QString familyPart = plain.left(cut);
        const QString stylePart = plain.mid(cut + 1);
        if (installed(familyPart)
            && QFontDatabase::styles(familyPart).contains(stylePart, Qt::CaseInsensitive))
            return QFontDatabase::font(familyPart, stylePart, 12);
    }
    // The system font is usually named by a fontconfig alias such as "Sans Serif", which
    // has no faces of its own: asked for its bold face it would say there is none. Use the
    // family the alias stands for.
    QFont system = QFontDatabase::systemFont(QFontDatabase::GeneralFont);
    const QString actual = QFontInfo(system).family();
    if (!actual.isEmpty())
        system.setFamily(plainFamily(actual));
    return system;
}

QString resolvedFamily(const QString &family)
{
    const QFont font = resolved(family);
    const QString actual = QFontInfo(font).family();
    return plainFamily(actual.isEmpty() ? font.family() : actual);
}

bool hasUndrawableCharacters(const QList<QStringList> &labels, const QFont &font)
{
    const QRawFont primary = QRawFont::fromFont(font);
    QSet<char32_t> checked;
    const auto drawable = [&](char32_t c) {
        if ((c >= 0x20 && c < 0x7F) || checked.contains(c))
            return true; // ASCII: every text face has it
        checked.insert(c);
        return needsNoGlyph(c) || (primary.isValid() && primary.supportsCharacter(uint(c)))
            || coverage().anyFontHas(c);
    };
    for (const QStringList &lines : labels) {
        for (const QString &line : lines) {
            for (char32_t c : line.toUcs4()) {
                if (!drawable(c))
                    return true;
            }
        }
    }
    return false;
}

} // namespace Fonts
