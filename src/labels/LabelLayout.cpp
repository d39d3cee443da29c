// SPDX-License-Identifier: MIT
#include "labels/LabelLayout.h"

#include "contacts/ContactRecord.h"
#include "core/Text.h"
#include "labels/Fonts.h"

#include <QFontDatabase>
#include <QGlyphRun>
#include <QPaintDevice>
#include <QPainter>
#include <QRawFont>
#include <QSet>

#include <algorithm>
#include <array>
#include <cmath>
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

// A value per UTF-16 unit, in pages of 256 made when first written to.
template <typename T, T unknown>
class CharTable
{
public:
    T value(char16_t c) const
    {
        const auto &page = m_pages[c >> 8];
        return page ? (*page)[c & 0xff] : unknown;
    }
    void set(char16_t c, T v)
    {
        auto &page = m_pages[c >> 8];
        if (!page) {
            page = std::make_unique<std::array<T, 256>>();
            page->fill(unknown);
        }
        (*page)[c & 0xff] = v;
    }

private:
    std::array<std::unique_ptr<std::array<T, 256>>, 256> m_pages;
};

// True when the font has none of the tables with which shaping changes what the characters'
// own glyphs and advances give: substitutions, positioning and kerning (OpenType's, the older
// TrueType kerning, Apple's). A PostScript Type 1 face has no tables at all.
bool withoutLayoutTables(const QRawFont &font)
{
    for (const char *tag : {"GSUB", "GPOS", "kern", "morx", "mort", "kerx", "trak"}) {
        if (!font.fontTable(tag).isEmpty())
            return false;
    }
    return true;
}

// True when shaping sets this character, in a font without layout tables, as its own glyph
// at that glyph's advance, in the same left-to-right run as the characters around it: the
// ordinary space, and letters, digits, punctuation and symbols of the Latin script or of none
// (common to all scripts) that read left to right or take the direction around them. Marks,
// controls, format and other invisible characters, other spaces, other scripts and
// right-to-left characters are left to shaping.
bool plainCharacter(char16_t c)
{
    if (c == u' ')
        return true;
    const QChar ch(c);
    if (ch.isSurrogate())
        return false;
    switch (ch.category()) {
    case QChar::Letter_Uppercase:
    case QChar::Letter_Lowercase:
    case QChar::Letter_Titlecase:
    case QChar::Letter_Modifier:
    case QChar::Letter_Other:
    case QChar::Number_DecimalDigit:
    case QChar::Number_Letter:
    case QChar::Number_Other:
    case QChar::Punctuation_Connector:
    case QChar::Punctuation_Dash:
    case QChar::Punctuation_Open:
    case QChar::Punctuation_Close:
    case QChar::Punctuation_InitialQuote:
    case QChar::Punctuation_FinalQuote:
    case QChar::Punctuation_Other:
    case QChar::Symbol_Math:
    case QChar::Symbol_Currency:
    case QChar::Symbol_Modifier:
    case QChar::Symbol_Other:
        break;
    default:
        return false;
    }
    if (ch.script() != QChar::Script_Latin && ch.script() != QChar::Script_Common)
        return false;
    switch (ch.direction()) {
    case QChar::DirL:
    case QChar::DirEN:
    case QChar::DirES:
    case QChar::DirET:
    case QChar::DirCS:
    case QChar::DirON:
    case QChar::DirWS:
        return true;
    default:
        return false;
    }
}

// Glyph runs of plain lines are drawn with the same face at a whole fraction of the size
// (and the drawing scaled up by as much), small enough for Qt's glyph cache, which keeps
// glyphs of at most 255 pixels a side. The glyph positions stay those of the full size, to
// within 1/64 of a pixel of the small face: at most this many device units' worth.
constexpr int maxSmallPixels = 128;
constexpr int maxSmallScale = 32;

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

template<typename Column>
bool LinesProbe::hasLinesIn(qsizetype size, Column column) const
{
    for (const Line &line : m_lines) {
        bool anyField = false;
        bool anyValue = false;
        bool allNameParts = true;
        bool ink = line.literalInk;
        for (const Placeholder &placeholder : line.placeholders) {
            if (placeholder.column >= size) {
                ink = true; // a column the row lacks: resolve() leaves the placeholder as typed
                continue;
            }
            const QStringView value = column(placeholder.column);
            anyField = true;
            anyValue = anyValue || !value.isEmpty();
            ink = ink || hasInk(value);
            allNameParts = allNameParts && placeholder.namePart;
        }
        if (anyField && !anyValue) {
            // The line is dropped, or stands for the ready-made "Name on Label".
            if (allNameParts && m_nameOnLabel >= 0 && m_nameOnLabel < size
                && hasInk(column(m_nameOnLabel)))
                return true;
            continue;
        }
        if (ink)
            return true;
    }
    return false;
}

bool LinesProbe::hasLines(const QStringList &row) const
{
    return hasLinesIn(row.size(), [&row](qsizetype k) { return QStringView(row.at(k)); });
}

bool LinesProbe::hasLines(const ContactRecord &record) const
{
    return hasLinesIn(ContactRecord::columnCount,
                      [&record](qsizetype k) { return record.column(k); });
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

// What is known of one face (regular or bold) for plain lines.
struct Measurer::Face
{
    QString family; // the face's own names, to check that every size got the same face
    QString styleName;
    bool withoutLayoutTables = false;
    // Per UTF-16 unit: 0 not looked at yet, 1 not a plain character of this face, else its
    // glyph + 2.
    CharTable<quint32, 0> glyphs;
};

struct Measurer::Entry
{
    Entry(const QFont &sized, const QPaintDevice *device)
        : font(sized)
        , metrics(sized, device)
        , raw(QRawFont::fromFont(QFont(sized, device)))
    {
    }

    QFont font;
    QFontMetricsF metrics;
    QHash<QString, double> widths; // points, of lines shaped whole
    QRawFont raw;                  // the font at this size on the device
    Face *face = nullptr;          // set when plain lines can be measured in this font
    CharTable<qint32, -1> advances; // of plain characters, in 1/64 device units
    // For drawing plain lines: the face at 1/smallScale of the size; smallScale 0 when not
    // made yet, -1 when there is none.
    QRawFont small;
    int smallScale = 0;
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
        m_faces[0].reset();
        m_faces[1].reset();
        m_baseFont = Fonts::resolved(style.fontFamily);
        m_family = style.fontFamily;
        m_cachedWidths = 0;
    }
    const std::pair<double, bool> key(size, bold);
    auto found = m_entries.find(key);
    if (found == m_entries.end()) {
        auto made = std::make_shared<Entry>(sizedFont(m_baseFont, size, bold), m_device);
        if (made->raw.isValid()) {
            Face &f = face(bold, made->font);
            if (f.withoutLayoutTables && made->raw.familyName() == f.family
                && made->raw.styleName() == f.styleName)
                made->face = &f;
        }
        found = m_entries.insert(key, std::move(made));
    }
    return **found;
}

Measurer::Face &Measurer::face(bool bold, const QFont &sized)
{
    std::unique_ptr<Face> &f = m_faces[bold ? 1 : 0];
    if (!f) {
        f = std::make_unique<Face>();
        const QRawFont raw = QRawFont::fromFont(QFont(sized, m_device));
        f->family = raw.familyName();
        f->styleName = raw.styleName();
        f->withoutLayoutTables = raw.isValid() && withoutLayoutTables(raw);
    }
    return *f;
}

qint64 Measurer::plainWidth(Entry &e, QStringView text)
{
    if (!e.face)
        return -1;
    Face &f = *e.face;
    qint64 sum = 0;
    for (const QChar ch : text) {
        const char16_t c = ch.unicode();
        qint32 advance = e.advances.value(c);
        if (advance < 0) {
            quint32 glyph = f.glyphs.value(c);
            if (glyph == 0) {
                glyph = 1;
                if (plainCharacter(c)) {
                    const QList<quint32> found = e.raw.glyphIndexesForString(QString(ch));
                    if (found.size() == 1 && found.first() != 0)
                        glyph = found.first() + 2;
                }
                f.glyphs.set(c, glyph);
            }
            if (glyph == 1)
                return -1;
            // The advance shaping gives the glyph: a whole number of 1/64 units.
            advance = qint32(std::lround(e.metrics.horizontalAdvance(ch) * 64));
            e.advances.set(c, advance);
        }
        sum += advance;
    }
    return sum;
}

const QFont &Measurer::font(const LabelStyle &style, double size, bool bold)
{
    return entry(style, size, bold).font;
}

double Measurer::width(const QString &text, const LabelStyle &style, double size, bool bold)
{
    Entry &e = entry(style, size, bold);
    if (const qint64 plain = plainWidth(e, text); plain >= 0)
        return double(plain) / 64 / m_unitsPerPoint;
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

bool Measurer::smallFace(Entry &e)
{
    if (e.face && e.smallScale == 0) {
        e.smallScale = -1;
        const qreal pixels = e.raw.pixelSize();
        const auto whole = qint64(pixels);
        for (int k = 1; whole == pixels && k <= maxSmallScale; ++k) {
            if (whole % k != 0 || whole / k > maxSmallPixels)
                continue;
            QFont smaller = e.font;
            smaller.setPixelSize(int(whole / k));
            const QRawFont small = QRawFont::fromFont(smaller);
            if (small.isValid() && small.pixelSize() == qreal(whole / k)
                && small.familyName() == e.face->family
                && small.styleName() == e.face->styleName) {
                e.small = small;
                e.smallScale = k;
            }
            break;
        }
    }
    return e.smallScale > 0;
}

void Measurer::draw(QPainter &painter, const QList<Line> &lines, const LabelStyle &style,
                    double size)
{
    // Plain lines in the same face go into one glyph run, drawn when the face changes.
    Entry *runEntry = nullptr;
    QList<quint32> glyphs;
    QList<QPointF> positions;
    const auto drawRun = [&] {
        if (!runEntry || glyphs.isEmpty())
            return;
        const double k = runEntry->smallScale;
        QGlyphRun run;
        run.setRawFont(runEntry->small);
        run.setGlyphIndexes(glyphs);
        run.setPositions(positions);
        const QTransform device = painter.worldTransform();
        painter.setWorldTransform(QTransform::fromScale(k, k) * device);
        painter.drawGlyphRun(QPointF(), run);
        painter.setWorldTransform(device);
        glyphs.clear();
        positions.clear();
    };

    for (const Line &line : lines) {
        Entry &e = entry(style, size, line.bold);
        if (!smallFace(e) || plainWidth(e, line.text) < 0) {
            painter.setFont(e.font);
            painter.drawText(line.origin, line.text);
            continue;
        }
        if (&e != runEntry) {
            drawRun();
            runEntry = &e;
        }
        // Where shaping would put each glyph: from the line's start, in Qt's fixed point
        // (1/64 device units), by the advances of the glyphs before it. Qt takes positions
        // in 1/64 units of the small face; each is given as the nearest such unit plus a
        // quarter, so that it comes out as that unit whether Qt rounds or truncates.
        const double k = e.smallScale;
        const auto small = [k](qint64 fixed) {
            return (std::round(double(fixed) / k) + 0.25) / 64;
        };
        auto x = qint64(line.origin.x() * 64);
        const double y = small(qint64(line.origin.y() * 64));
        for (const QChar ch : line.text) {
            glyphs.append(e.face->glyphs.value(ch.unicode()) - 2);
            positions.append(QPointF(small(x), y));
            x += e.advances.value(ch.unicode());
        }
    }
    drawRun();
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
