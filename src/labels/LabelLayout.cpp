// SPDX-License-Identifier: MIT
#include "labels/LabelLayout.h"

#include "contacts/ContactRecord.h"
#include "core/Text.h"
#include "labels/Fonts.h"

#include <QFontDatabase>
#include <QPaintDevice>
#include <QSet>

#include <algorithm>
#include <limits>

namespace LabelLayout {

namespace {

// The placeholders of a personal name. A line made only of them may be replaced by the
// ready-made "Name on Label" when they are all empty (a company contact, say).
const QSet<QString> &namePartKeys()
{
    static const QSet<QString> keys = {
        QStringLiteral("prefix"),    QStringLiteral("first name"), QStringLiteral("middle name"),
        QStringLiteral("last name"), QStringLiteral("suffix"),
    };
    return keys;
}

const QString nameOnLabelKey = QStringLiteral("name on label");

// Splits at every line-break character; CR LF gives an empty piece between its halves.
QList<QStringView> splitLines(QStringView text)
{
    QList<QStringView> pieces;
    qsizetype start = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (Text::isLineBreak(text.at(i).unicode())) {
            pieces.append(text.mid(start, i - start));
            start = i + 1;
        }
    }
    pieces.append(text.mid(start));
    return pieces;
}

// Collapses runs of U+0020 to one and removes them at both ends; tabs and other white
// space stay as they are. A line longer than maxLineLength is cut to that length between
// user-perceived characters, and the rest of it is not read.
QString collapseSpaces(QStringView piece)
{
    QString out;
    out.reserve(std::min(piece.size(), maxLineLength + 1));
    bool pendingSpace = false;
    qsizetype i = 0;
    while (i < piece.size() && out.size() <= maxLineLength) {
        if (piece.at(i) == u' ') {
            pendingSpace = !out.isEmpty();
            ++i;
            continue;
        }
        // The run of characters up to the next space, at most one unit past the longest line.
        qsizetype end = i + 1;
        while (end < piece.size() && piece.at(end) != u' ')
            ++end;
        if (pendingSpace)
            out.append(u' ');
        pendingSpace = false;
        out.append(piece.sliced(i, std::min(end - i, maxLineLength + 1 - out.size())));
        i = end;
    }
    if (out.size() > maxLineLength)
        return Text::leftWithin(out, maxLineLength);
    return out;
}

// A device that only reports a resolution: what the fonts are measured at when no real
// output device is at hand. It reports the same resolution as the PDF writer.
class ResolutionDevice : public QPaintDevice
{
public:
    static constexpr int dpi = 7200;

    QPaintEngine *paintEngine() const override { return nullptr; }

protected:
    int metric(PaintDeviceMetric metric) const override
    {
        switch (metric) {
        case PdmDpiX:
        case PdmDpiY:
        case PdmPhysicalDpiX:
        case PdmPhysicalDpiY:
            return dpi;
        // Any page will do for measuring: a US Letter one.
        case PdmWidth:
            return int(LabelTemplate::letterWidth * dpi);
        case PdmHeight:
            return int(LabelTemplate::letterHeight * dpi);
        case PdmWidthMM:
            return int(LabelTemplate::letterWidth * 25.4);
        case PdmHeightMM:
            return int(LabelTemplate::letterHeight * 25.4);
        case PdmNumColors:
            return std::numeric_limits<int>::max();
        case PdmDepth:
            return 32;
        case PdmDevicePixelRatio:
            return 1;
        case PdmDevicePixelRatioScaled:
            return int(devicePixelRatioFScale());
        }
        return 0;
    }
};

bool hasBoldFace(const QString &family)
{
    const QStringList styles = QFontDatabase::styles(family);
    return std::any_of(styles.begin(), styles.end(), [&](const QString &style) {
        return QFontDatabase::bold(family, style)
               || QFontDatabase::weight(family, style) >= QFont::DemiBold;
    });
}

QFont sizedFont(QFont font, double size, bool bold)
{
    if (size > 0)
        font.setPointSizeF(size);
    // Whole-pixel hinting would make widths depend on the output's resolution.
    font.setHintingPreference(QFont::PreferNoHinting);
    if (bold && font.weight() < QFont::Bold && hasBoldFace(font.family()))
        font.setWeight(QFont::Bold);
    return font;
}

// Widths are remembered per distinct text; past this many the memory is handed back and
// measuring starts over, so a long run cannot grow without bound.
constexpr qsizetype maxCachedWidths = 200'000;
// Longer texts are measured each time; remembering them would cost more than it saves.
constexpr qsizetype maxCachedLength = 500;

} // namespace

const QStringList &fields()
{
    return ContactRecord::headings();
}

namespace {

// A layout read once: each line as literal pieces and placeholders, so that resolving it
// for many contacts neither parses it again nor looks placeholders up by name.
struct CompiledLayout
{
    struct Piece
    {
        QString text;       // the literal text; for a placeholder, as written ("{ City }")
        qsizetype field = -1; // the column a placeholder names; -1 for literal text
        bool namePart = false;
    };
    QString layout;
    QList<QList<Piece>> lines;
};

CompiledLayout compile(const QString &layout)
{
    // The headings in lower case, as placeholders are matched ignoring case.
    static const QStringList keys = [] {
        QStringList lower;
        for (const QString &heading : fields())
            lower.append(heading.toLower());
        return lower;
    }();

    CompiledLayout compiled;
    compiled.layout = layout;
    for (QStringView line : splitLines(layout)) {
        QList<CompiledLayout::Piece> pieces;
        const auto literal = [&pieces](QStringView text) {
            if (text.isEmpty())
                return;
            if (!pieces.isEmpty() && pieces.last().field < 0)
                pieces.last().text.append(text);
            else
                pieces.append({text.toString(), -1, false});
        };
        qsizetype pos = 0;
        while (pos < line.size()) {
            const qsizetype open = line.indexOf(u'{', pos);
            if (open < 0) {
                literal(line.mid(pos));
                break;
            }
            literal(line.mid(pos, open - pos));
            const qsizetype close = line.indexOf(u'}', open + 1);
            if (close < 0) {
                literal(line.mid(open));
                break;
            }
            const QStringView written = line.mid(open, close - open + 1);
            const QString key =
                Text::trimmedSpaces(line.mid(open + 1, close - open - 1).toString()).toLower();
            const qsizetype field = keys.indexOf(key);
            if (field >= 0)
                pieces.append({written.toString(), field, namePartKeys().contains(key)});
            else
                literal(written);
            pos = close + 1;
        }
        compiled.lines.append(std::move(pieces));
    }
    return compiled;
}

// The label lines of `layout` for a contact whose first `count` columns `value` gives;
// placeholders of columns past them stay as written.
template <typename Value>
QStringList resolveCompiled(const CompiledLayout &layout, qsizetype count, const Value &value)
{
    QStringList result;
    QString out;
    for (const QList<CompiledLayout::Piece> &pieces : layout.lines) {
        out.clear();
        bool anyField = false;
        bool anyValue = false;
        bool allNameParts = true;
        for (const CompiledLayout::Piece &piece : pieces) {
            if (piece.field < 0 || piece.field >= count) {
                out.append(piece.text);
                continue;
            }
            const QStringView text = value(piece.field);
            out.append(text);
            anyField = true;
            if (!text.isEmpty())
                anyValue = true;
            if (!piece.namePart)
                allNameParts = false;
        }

        if (anyField && !anyValue) {
            const QStringView nameOnLabel = count > 0 ? value(0) : QStringView();
            if (!allNameParts || nameOnLabel.isEmpty())
                continue;
            out = nameOnLabel.toString();
        }
        for (QStringView piece : splitLines(out)) {
            QString collapsed = collapseSpaces(piece);
            if (!collapsed.isEmpty())
                result.append(std::move(collapsed));
        }
    }
    return result;
}

// The layout compiled, remembered per thread for the next contact: a sheet resolves one
// layout for every contact.
const CompiledLayout &compiled(const QString &layout)
{
    thread_local CompiledLayout last = compile(QString());
    if (last.layout != layout)
        last = compile(layout);
    return last;
}

// Whether a text shows anything once spaces collapse and lines split.
bool hasInk(QStringView text)
{
    return std::any_of(text.begin(), text.end(), [](QChar c) {
        return c != u' ' && !Text::isLineBreak(c.unicode());
    });
}

} // namespace

QStringList resolve(const QString &layout, const QStringList &row)
{
    return resolveCompiled(compiled(layout), std::min(fields().size(), row.size()),
                           [&row](qsizetype k) { return QStringView(row.at(k)); });
}

QStringList resolveContact(const QString &layout, const ContactRecord &record)
{
    return resolveCompiled(compiled(layout), ContactRecord::columnCount,
                           [&record](qsizetype k) { return record.column(k); });
}

LinesProbe::LinesProbe(const QString &layout)
{
    const QStringList &headings = fields();
    QHash<QString, qsizetype> columns;
    for (qsizetype k = 0; k < headings.size(); ++k)
        columns.insert(headings.at(k).toLower(), k);
    m_nameOnLabel = columns.value(nameOnLabelKey, -1);

    for (QStringView text : splitLines(layout)) {
        Line line;
        qsizetype pos = 0;
        while (pos < text.size()) {
            const qsizetype open = text.indexOf(u'{', pos);
            const qsizetype close = open < 0 ? -1 : text.indexOf(u'}', open + 1);
            if (close < 0) {
                line.literalInk = line.literalInk || hasInk(text.mid(pos));
                break;
            }
            line.literalInk = line.literalInk || hasInk(text.mid(pos, open - pos));
            const QString key =
                Text::trimmedSpaces(text.mid(open + 1, close - open - 1).toString()).toLower();
            const auto found = columns.constFind(key);
            if (found != columns.constEnd())
                line.placeholders.append({*found, namePartKeys().contains(key)});
            else
                line.literalInk = true; // an unknown placeholder stays as typed
            pos = close + 1;
        }
        m_lines.append(std::move(line));
    }
}

bool LinesProbe::hasLines(const QStringList &row) const
{
    for (const Line &line : m_lines) {
        bool anyField = false;
        bool anyValue = false;
        bool allNameParts = true;
        bool ink = line.literalInk;
        for (const Placeholder &placeholder : line.placeholders) {
            if (placeholder.column >= row.size()) {
                ink = true; // a column the row lacks: resolve() leaves the placeholder as typed
                continue;
            }
            const QString &value = row.at(placeholder.column);
            anyField = true;
            anyValue = anyValue || !value.isEmpty();
            ink = ink || hasInk(value);
            allNameParts = allNameParts && placeholder.namePart;
        }
        if (anyField && !anyValue) {
            // The line is dropped, or stands for the ready-made "Name on Label".
            if (allNameParts && m_nameOnLabel >= 0 && m_nameOnLabel < row.size()
                && hasInk(row.at(m_nameOnLabel)))
                return true;
            continue;
        }
        if (ink)
            return true;
    }
    return false;
}

double imageGap(const LabelTemplate &labelTemplate)
{
    return std::max(0.8 * labelTemplate.paddingX, 4.0);
}

Geometry geometry(const QRectF &rect, const LabelTemplate &labelTemplate, bool hasImage)
{
    const QRectF inner = rect.adjusted(labelTemplate.paddingX, labelTemplate.paddingY,
                                       -labelTemplate.paddingX, -labelTemplate.paddingY);
    if (!hasImage)
        return {std::nullopt, inner};
    const double side = std::min(0.35 * inner.width(), inner.height());
    const double gap = imageGap(labelTemplate);
    const QRectF image(inner.left(), inner.center().y() - side / 2, side, side);
    const QRectF text(inner.left() + side + gap, inner.top(),
                      std::max(inner.right() - (inner.left() + side) - gap, 0.0),
                      inner.height());
    return {image, text};
}

QFont font(const LabelStyle &style, double size, bool bold)
{
    return sizedFont(Fonts::resolved(style.fontFamily), size, bold);
}

struct Measurer::Entry
{
    QFont font;
    QFontMetricsF metrics;
    QHash<QString, double> widths; // points
};

Measurer::Measurer(const QPaintDevice *device) : m_device(device)
{
    if (!m_device) {
        m_ownDevice = std::make_unique<ResolutionDevice>();
        m_device = m_ownDevice.get();
    }
    m_unitsPerPoint = m_device->logicalDpiY() / 72.0;
}

Measurer::~Measurer() = default;

Measurer::Entry &Measurer::entry(const LabelStyle &style, double size, bool bold)
{
    if (style.fontFamily != m_family || m_entries.isEmpty()) {
        m_entries.clear();
        m_baseFont = Fonts::resolved(style.fontFamily);
        m_family = style.fontFamily;
        m_cachedWidths = 0;
    }
    const std::pair<double, bool> key(size, bold);
    auto found = m_entries.find(key);
    if (found == m_entries.end()) {
        QFont sized = sizedFont(m_baseFont, size, bold);
        QFontMetricsF metrics(sized, m_device);
        found = m_entries.insert(key, std::make_shared<Entry>(Entry{sized, metrics, {}}));
    }
    return **found;
}

const QFont &Measurer::font(const LabelStyle &style, double size, bool bold)
{
    return entry(style, size, bold).font;
}

double Measurer::width(const QString &text, const LabelStyle &style, double size, bool bold)
{
    Entry &e = entry(style, size, bold);
    if (text.size() > maxCachedLength)
        return e.metrics.horizontalAdvance(text) / m_unitsPerPoint;
    const auto found = e.widths.constFind(text);
    if (found != e.widths.constEnd())
        return *found;
    if (m_cachedWidths >= maxCachedWidths) {
        for (auto &cached : m_entries)
            cached->widths.clear();
        m_cachedWidths = 0;
    }
    const double w = e.metrics.horizontalAdvance(text) / m_unitsPerPoint;
    e.widths.insert(text, w);
    ++m_cachedWidths;
    return w;
}

double Measurer::ascent(const LabelStyle &style, double size, bool bold)
{
    return entry(style, size, bold).metrics.ascent() / m_unitsPerPoint;
}

double Measurer::descent(const LabelStyle &style, double size, bool bold)
{
    return entry(style, size, bold).metrics.descent() / m_unitsPerPoint;
}

double fontSize(const QStringList &lines, const LabelStyle &style,
                const LabelTemplate &labelTemplate, QSizeF box, Measurer &measurer)
{
    if (!style.autoSize)
        return style.fontSize;
    constexpr double minimum = LabelTemplate::minFontSize;
    double size = labelTemplate.maxFontSize;
    if (!(size > minimum))
        return minimum;

    const double limit = box.width() - 2;
    const auto lineCount = double(lines.size());
    // Advance widths grow in proportion to the size (at the measuring resolution, to within
    // a hundredth of a point), so once a line measured too wide, sizes at which that line
    // would still be more than 10% too wide cannot fit and are passed over unmeasured. The
    // margin keeps every decision the one that measuring would make; it matters for long
    // lines, which otherwise get measured at every half point down to 6.
    double worthMeasuringAt = size;
    const auto fits = [&](double candidate) {
        if (lines.isEmpty())
            return true;
        if (box.height() < candidate * 1.2 * lineCount)
            return false;
        if (candidate > worthMeasuringAt)
            return false;
        for (qsizetype i = 0; i < lines.size(); ++i) {
            const bool bold = i == 0 && style.boldFirstLine;
            const double w = measurer.width(lines.at(i), style, candidate, bold);
            if (w > limit) {
                const double bound = limit > 0 ? candidate * limit * 1.1 / w : 0;
                worthMeasuringAt = std::min(worthMeasuringAt, bound);
                return false;
            }
        }
        return true;
    };
    while (true) {
        if (fits(size))
            return size;
        size -= 0.5;
        if (!(size > minimum))
            return minimum;
    }
}

double fontSize(const QStringList &lines, const LabelStyle &style,
                const LabelTemplate &labelTemplate, QSizeF box)
{
    Measurer measurer;
    return fontSize(lines, style, labelTemplate, box, measurer);
}

} // namespace LabelLayout
