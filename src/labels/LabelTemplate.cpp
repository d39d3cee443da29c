// SPDX-License-Identifier: MIT
#include "labels/LabelTemplate.h"

#include <QCoreApplication>
#include <QFile>
#include <QHashFunctions>
#include <QLocale>

#include <algorithm>
#include <climits>
#include <cmath>

// The catalogue is a resource of this static library, so the program that links it must
// register it once. Q_INIT_RESOURCE must be used outside any namespace.
static void initLabelSheetResources()
{
    Q_INIT_RESOURCE(labelsheets);
}

namespace {

// The kinds of the catalogue, for the translation tools: the catalogue keeps the English name,
// and menuTitle() shows it in the user's language. A kind added to the catalogue is added here.
[[maybe_unused]] constexpr const char *kindNames[] = {
    QT_TRANSLATE_NOOP("LabelTemplate", "Address"),
    QT_TRANSLATE_NOOP("LabelTemplate", "Clear Address"),
    QT_TRANSLATE_NOOP("LabelTemplate", "Return Address"),
    QT_TRANSLATE_NOOP("LabelTemplate", "Shipping"),
};

// The columns of resources/label-sheets.tsv, in order (LABEL-SHEETS.md describes them).
enum Column {
    Brand, Part, AlsoSoldAs, PageNameColumn, UnitColumn, PageWidth, PageHeight, Kind, Columns,
    Rows, Width, Height, Left, Top, HPitch, VPitch, Corner, SizeText, MaxFont, PaddingX,
    PaddingY, ColumnCount
};

// The preview outline's radius before sheets knew their own: what the six original sheets
// keep.
double classicCornerRadius(double heightPoints)
{
    return std::min(0.12 * heightPoints, 6.0);
}

QList<LabelTemplate> readCatalogue()
{
    initLabelSheetResources();
    QFile file(QStringLiteral(":/quillo/label-sheets.tsv"));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    const QStringList lines = QString::fromUtf8(file.readAll()).split(u'\n', Qt::SkipEmptyParts);
    QList<LabelTemplate> catalogue;
    for (qsizetype i = 1; i < lines.size(); ++i) {
        const QStringList cells = lines.at(i).split(u'\t');
        if (cells.size() != ColumnCount)
            continue; // tst_labeltemplate reads every row back, so none is lost unseen
        const double toInches = cells.at(UnitColumn) == u"in" ? 1.0 : 1.0 / 72;
        const auto length = [&](Column c) { return cells.at(c).toDouble() * toInches; };

        LabelTemplate t;
        t.brand = cells.at(Brand);
        t.part = cells.at(Part);
        t.id = LabelTemplate::productId(t.brand, t.part);
        t.alsoSoldAs = cells.at(AlsoSoldAs).split(u',', Qt::SkipEmptyParts);
        t.kind = cells.at(Kind);
        t.sizeText = cells.at(SizeText);
        t.columns = cells.at(Columns).toLongLong();
        t.rows = cells.at(Rows).toLongLong();
        t.pageWidth = length(PageWidth);
        t.pageHeight = length(PageHeight);
        t.width = length(Width);
        t.height = length(Height);
        t.left = length(Left);
        t.top = length(Top);
        t.hPitch = length(HPitch);
        t.vPitch = length(VPitch);
        t.cornerRadius = cells.at(Corner).isEmpty() ? classicCornerRadius(t.height * 72)
                                                    : length(Corner) * 72;
        const LabelTemplate::Sizing automatic =
            LabelTemplate::automaticSizing(t.width * 72, t.height * 72);
        t.maxFontSize = cells.at(MaxFont).isEmpty() ? automatic.maxFontSize
                                                    : cells.at(MaxFont).toDouble();
        t.paddingX = cells.at(PaddingX).isEmpty() ? automatic.paddingX
                                                  : cells.at(PaddingX).toDouble();
        t.paddingY = cells.at(PaddingY).isEmpty() ? automatic.paddingY
                                                  : cells.at(PaddingY).toDouble();
        t.source = LabelTemplate::Source::BuiltIn;
        catalogue.append(t);
    }
    return catalogue;
}

// Inches as US label makers write them: whole inches and the usual fractions ("2⅝", "½",
// "1⅓"), else a decimal of at most two places.
QString inchText(double inches)
{
    struct Fraction
    {
        double value;
        char16_t glyph;
    };
    static constexpr Fraction fractions[] = {
        {1.0 / 8, u'\u215B'}, {1.0 / 4, u'\u00BC'}, {1.0 / 3, u'\u2153'}, {3.0 / 8, u'\u215C'},
        {1.0 / 2, u'\u00BD'}, {5.0 / 8, u'\u215D'}, {2.0 / 3, u'\u2154'}, {3.0 / 4, u'\u00BE'},
        {7.0 / 8, u'\u215E'},
    };
    constexpr double tolerance = 0.004; // inches, a tenth of a millimetre
    const double whole = std::floor(inches + tolerance);
    const double rest = inches - whole;
    if (std::abs(rest) <= tolerance)
        return QLocale().toString(whole, 'f', 0) + u'"';
    for (const Fraction &f : fractions) {
        if (std::abs(rest - f.value) <= tolerance)
            return (whole > 0 ? QLocale().toString(whole, 'f', 0) : QString()) + QChar(f.glyph)
                   + u'"';
    }
    return QLocale().toString(std::round(inches * 100) / 100, 'f', QLocale::FloatingPointShortest)
           + u'"';
}

// Millimetres to a tenth, halves up, without a trailing ".0": "63.5", "44.5", "70". The tiny
// nudge keeps a half that the conversion left a hair below (1.75 inches are
// 44.449999999999996 mm) from rounding down.
QString millimetreText(double millimetres)
{
    return QLocale().toString(std::round(millimetres * 10 + 1e-7) / 10, 'f',
                              QLocale::FloatingPointShortest);
}

} // namespace

const QList<LabelTemplate> &LabelTemplate::all()
{
    static const QList<LabelTemplate> catalogue = readCatalogue();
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

LabelTemplate::Sizing LabelTemplate::automaticSizing(double widthPoints, double heightPoints)
{
    // width × 5 / 84 is width / 16.8 without the rounding error of 16.8, so that 126 points
    // give exactly 7.5.
    const double limit = std::min({5 + heightPoints / 12, widthPoints * 5 / 84, 14.0});
    Sizing sizing;
    sizing.maxFontSize = std::max(minFontSize, std::floor(limit * 2 + 1e-9) / 2);
    sizing.paddingX = std::min(std::clamp(std::round(heightPoints / 10), 5.0, 10.0),
                               widthPoints / 4);
    sizing.paddingY = std::min(std::max(2.0, std::round(heightPoints / 24)), heightPoints / 4);
    return sizing;
}

QString LabelTemplate::productId(const QString &brand, const QString &part)
{
    if (brand.compare(u"Avery", Qt::CaseInsensitive) == 0)
        return part;
    QString id = (brand + u'-' + part).toLower();
    id.replace(u' ', u'-');
    return id;
}

LabelTemplate::Unit LabelTemplate::localeUnit()
{
    return QLocale().measurementSystem() == QLocale::ImperialUSSystem ? Unit::Inches
                                                                       : Unit::Millimetres;
}

QString LabelTemplate::title() const
{
    if (source == Source::Custom && !name.isEmpty())
        return name;
    if (brand.isEmpty())
        return part.isEmpty() ? id : part;
    return brand + u' ' + part;
}

QString LabelTemplate::menuTitle() const
{
    if (kind.isEmpty())
        return title();
    //: A label sheet in the picker: "Avery 5160 · Address"
    return QCoreApplication::translate("LabelTemplate", "%1 · %2")
        .arg(title(), QCoreApplication::translate("LabelTemplate", kind.toUtf8().constData()));
}

QString LabelTemplate::detail() const
{
    return detail(localeUnit());
}

QString LabelTemplate::detail(Unit unit) const
{
    // Counted outside the translate() call: lupdate cannot read template arguments there.
    const int count = int(std::min(perSheet(), qint64(INT_MAX)));
    //: A label sheet's size and count: 1" × 2⅝" · 30 per sheet
    return QCoreApplication::translate("LabelTemplate", "%1 · %n per sheet", nullptr, count)
        .arg(labelSizeText(unit));
}

QString LabelTemplate::labelSizeText(Unit unit) const
{
    if (unit == Unit::Inches) {
        if (!sizeText.isEmpty())
            return sizeText;
        return inchText(height) + QStringLiteral(" \u00D7 ") + inchText(width);
    }
    return millimetreText(width * 25.4) + QStringLiteral(" \u00D7 ")
           + millimetreText(height * 25.4) + QStringLiteral(" mm");
}

LabelTemplate::Page LabelTemplate::page() const
{
    // Within half a point: sheets measured in millimetres land a hair off the inch sizes.
    constexpr double tolerance = 0.5 / 72;
    const auto near = [&](double w, double h) {
        return std::abs(pageWidth - w) <= tolerance && std::abs(pageHeight - h) <= tolerance;
    };
    if (near(letterWidth, letterHeight))
        return Page::Letter;
    if (near(a4Width, a4Height))
        return Page::A4;
    return Page::Custom;
}

QString LabelTemplate::pageName() const
{
    switch (page()) {
    case Page::Letter:
        return QStringLiteral("Letter");
    case Page::A4:
        return QStringLiteral("A4");
    case Page::Custom:
        break;
    }
    return QStringLiteral("custom");
}

bool LabelTemplate::suggestsRepeating() const
{
    return kind == u"Return Address";
}

bool LabelTemplate::soldAs(const QString &number) const
{
    if (number.isEmpty())
        return false;
    if (part.compare(number, Qt::CaseInsensitive) == 0)
        return true;
    return std::any_of(alsoSoldAs.cbegin(), alsoSoldAs.cend(), [&number](const QString &other) {
        return other.compare(number, Qt::CaseInsensitive) == 0;
    });
}

std::optional<QString> LabelTemplate::geometryProblem() const
{
    const auto sentence = [](const char *text) {
        return std::optional<QString>(QCoreApplication::translate("LabelTemplate", text));
    };
    constexpr qint64 maxCount = 100;
    constexpr double maxPage = 22;          // inches, Word's largest page
    // Half a point (under a fifth of a millimetre): what rounding in makers' own figures
    // leaves (Avery 7161's labels are 132.6 pt high on a pitch of 132.5), far less than a
    // printer's own drift.
    constexpr double tolerance = 0.5 / 72; // inches
    const auto positive = [](double value) { return std::isfinite(value) && value > 0; };
    if (columns < 1 || rows < 1)
        return sentence(QT_TRANSLATE_NOOP(
            "LabelTemplate", "A label sheet needs at least one column and one row."));
    if (columns > maxCount || rows > maxCount)
        return sentence(QT_TRANSLATE_NOOP(
            "LabelTemplate", "A label sheet can have at most 100 columns and 100 rows."));
    if (!positive(pageWidth) || !positive(pageHeight))
        return sentence(QT_TRANSLATE_NOOP(
            "LabelTemplate", "The page needs a width and a height."));
    if (pageWidth > maxPage + tolerance || pageHeight > maxPage + tolerance)
        return sentence(QT_TRANSLATE_NOOP(
            "LabelTemplate", "The page can be at most 22 inches (558.8 mm) on a side."));
    if (!positive(width) || !positive(height))
        return sentence(QT_TRANSLATE_NOOP(
            "LabelTemplate", "The labels need a width and a height."));
    if (!std::isfinite(left) || !std::isfinite(top) || left < 0 || top < 0)
        return sentence(QT_TRANSLATE_NOOP(
            "LabelTemplate", "The margins can\u2019t be negative."));
    if (columns > 1 && !(hPitch >= width - tolerance))
        return sentence(QT_TRANSLATE_NOOP(
            "LabelTemplate", "The labels overlap: the horizontal pitch is less than the label width."));
    if (rows > 1 && !(vPitch >= height - tolerance))
        return sentence(QT_TRANSLATE_NOOP(
            "LabelTemplate", "The labels overlap: the vertical pitch is less than the label height."));
    const double right = left + double(columns - 1) * (columns > 1 ? hPitch : 0) + width;
    const double bottom = top + double(rows - 1) * (rows > 1 ? vPitch : 0) + height;
    if (!(right <= pageWidth + tolerance))
        return sentence(QT_TRANSLATE_NOOP(
            "LabelTemplate", "The labels run off the right edge of the page."));
    if (!(bottom <= pageHeight + tolerance))
        return sentence(QT_TRANSLATE_NOOP(
            "LabelTemplate", "The labels run off the bottom edge of the page."));
    return std::nullopt;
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
                         t.paddingX, t.paddingY, t.pageWidth, t.pageHeight, t.cornerRadius})
        seed = combine(seed, hashDouble(value, 0));
    seed = combine(seed, t.brand);
    seed = combine(seed, t.part);
    seed = combine(seed, t.alsoSoldAs);
    seed = combine(seed, int(t.source));
    seed = combine(seed, t.name);
    return seed;
}
