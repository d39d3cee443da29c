// SPDX-License-Identifier: MIT
#pragma once

#include "labels/LabelStyle.h"
#include "labels/LabelTemplate.h"

#include <QFont>
#include <QFontMetricsF>
#include <QHash>
#include <QPointF>
#include <QRectF>
#include <QSizeF>
#include <QStringList>

#include <memory>
#include <optional>

class ContactRecord;
class QPaintDevice;
class QPainter;

// What goes on one label and where: the layout text resolved against a contact row, the
// font size at which the lines fit, the style's font, and the division of a label into a
// picture box and a text box. All sizes are in points.
namespace LabelLayout {

// The names a placeholder may use: the contact column headings, in column order.
const QStringList &fields();

// The label lines of one contact. Each layout line has its placeholders ("{First Name}",
// matched ignoring case and surrounding spaces) replaced by the row's values; a line whose
// named fields are all empty is dropped, unless all of them are name parts and the row has
// a "Name on Label", which then stands for the whole line. Runs of spaces collapse, and
// empty lines are left out, so the result may be empty.
QStringList resolve(const QString &layout, const QStringList &row);
// The same for a contact's columns, without copying them out.
QStringList resolveContact(const QString &layout, const ContactRecord &record);

// A layout read once, to ask of many rows whether resolve() would give them any line at all,
// without building the lines: counting the labels of a large list this way is cheap enough to
// do at every change of the design.
class LinesProbe
{
public:
    explicit LinesProbe(const QString &layout);
    // True exactly when resolve(layout, row) is not empty.
    bool hasLines(const QStringList &row) const;
    // The same for a contact's columns, read in place (no row is made).
    bool hasLines(const ContactRecord &record) const;

private:
    // `size` columns, the text of column k as column(k).
    template<typename Column>
    bool hasLinesIn(qsizetype size, Column column) const;

    struct Placeholder
    {
        qsizetype column = 0; // into the row
        bool namePart = false;
    };
    struct Line
    {
        QList<Placeholder> placeholders;
        bool literalInk = false; // its own text shows something besides spaces
    };
    QList<Line> m_lines;
    qsizetype m_nameOnLabel = -1;
};

// The distance from one line to the next.
inline double lineHeight(double size)
{
    return 1.2 * size;
}

// The horizontal gap between the picture and the text.
double imageGap(const LabelTemplate &labelTemplate);

struct Geometry
{
    std::optional<QRectF> image; // the square the picture is fitted into; absent without one
    QRectF text;                 // the box the lines are set in

    friend bool operator==(const Geometry &, const Geometry &) = default;
};

// The boxes of a label whose frame is `rect`, in the same coordinates as `rect`.
Geometry geometry(const QRectF &rect, const LabelTemplate &labelTemplate, bool hasImage);

// The font every line is measured and drawn with: the family the style's family resolves to
// (Fonts::resolved: itself, an installed equivalent, or the system font) at `size` points in
// its regular weight; bold when asked and the family has a bold face.
QFont font(const LabelStyle &style, double size, bool bold);

// Measures and draws lines of text in points at a given device resolution, remembering the
// fonts it resolved and the widths it measured. Measuring and drawing must use the same
// device resolution: Qt rounds font pixel sizes to whole pixels, so at 72 dpi a 6.5 pt line
// would be measured at 7 pt. The default device resolves 7200 dots per inch, the resolution
// the PDF sheet is drawn at. One Measurer serves one rendering; it is not shared between
// threads.
//
// Lines in a font without layout tables (no kerning, ligatures or mark positioning: the
// PostScript Type 1 faces, say), made only of characters such a font sets one glyph each,
// side by side, are measured by adding up the advances of their characters, remembered per
// size, and drawn as glyph runs at those positions (to within a thousandth of a point): the
// width and the glyphs Qt's shaping would give, without shaping each line again at every
// candidate size and once more to draw it. (At the PDF's resolution a glyph is too large for
// Qt's glyph cache, so shaping a line loads every one of its glyphs from the font file
// again.) Every other line is measured and drawn by Qt's shaping as it comes.
class Measurer
{
public:
    // `device` must outlive the Measurer; nullptr measures at 7200 dpi.
    explicit Measurer(const QPaintDevice *device = nullptr);
    ~Measurer();
    Measurer(const Measurer &) = delete;
    Measurer &operator=(const Measurer &) = delete;

    const QFont &font(const LabelStyle &style, double size, bool bold);
    // The advance width of `text` as one unwrapped line, in points.
    double width(const QString &text, const LabelStyle &style, double size, bool bold);
    // The font's ascent and descent (both positive), in points.
    double ascent(const LabelStyle &style, double size, bool bold);
    double descent(const LabelStyle &style, double size, bool bold);
    // Device units per point (100 at 7200 dpi).
    double unitsPerPoint() const { return m_unitsPerPoint; }
    // A line to draw: its text, the start of its baseline in device units, and whether it
    // is set in bold.
    struct Line
    {
        QString text;
        QPointF origin;
        bool bold = false;
    };
    // Draws the lines of one label at `size` points with `painter`, which must paint on the
    // Measurer's device. May change the painter's font.
    void draw(QPainter &painter, const QList<Line> &lines, const LabelStyle &style, double size);

private:
    struct Entry;
    struct Face;
    Entry &entry(const LabelStyle &style, double size, bool bold);
    Face &face(bool bold, const QFont &sized);
    // True when plain lines of this entry can be drawn with a smaller copy of its face.
    bool smallFace(Entry &e);
    // The width of `text` in 1/64 device units when it is a plain line (see above); else -1.
    qint64 plainWidth(Entry &e, QStringView text);

    const QPaintDevice *m_device;
    std::unique_ptr<QPaintDevice> m_ownDevice;
    double m_unitsPerPoint = 100;
    QString m_family; // the style family the entries below were made for
    QFont m_baseFont; // that family resolved, at no particular size
    QHash<std::pair<double, bool>, std::shared_ptr<Entry>> m_entries; // by size and bold
    std::unique_ptr<Face> m_faces[2];                                 // regular, bold
    qsizetype m_cachedWidths = 0;
};

// The font size for `lines` in a text box of `box`: the style's fixed size, or with
// automatic sizing the largest size from the template's maximum down in half points at which
// the lines fit the box's height (1.2 × size each) and each line is at most box width − 2
// points wide; 6 points when nothing larger fits, even if the lines do not fit at 6.
double fontSize(const QStringList &lines, const LabelStyle &style,
                const LabelTemplate &labelTemplate, QSizeF box, Measurer &measurer);
double fontSize(const QStringList &lines, const LabelStyle &style,
                const LabelTemplate &labelTemplate, QSizeF box);

// Label lines longer than this many UTF-16 units are cut (between user-perceived
// characters) when the layout is resolved. No label shows so much: a line in the smallest
// type on the widest sheet holds a few thousand characters, and what does not fit is
// clipped at the label's edge anyway. A value of many megabytes (a whole file pasted into
// one cell) would otherwise be measured, shaped and drawn in full.
constexpr qsizetype maxLineLength = 10'000;

} // namespace LabelLayout
