// SPDX-License-Identifier: MIT
#pragma once

#include <QList>
#include <QRectF>
#include <QSizeF>
#include <QString>
#include <QStringList>

#include <cstddef>
#include <optional>

// One label product: a page with a regular grid of identical rectangular labels. Grid and page
// geometry are in inches; font sizes, padding and the corner radius are in points (1/72 inch).
// The built-in catalogue is data compiled into the program (resources/label-sheets.tsv); the
// sheets of gLabels' template files and the user's own sheets join it in a TemplateCatalogue.
struct LabelTemplate
{
    // Where a template comes from: the program's own catalogue, an installed gLabels template
    // file, or a sheet the user defined (or imported) in Quillo.
    enum class Source { BuiltIn, GLabels, Custom };
    // The page a template is printed on, as printers and word processors know it.
    enum class Page { Letter, A4, Custom };
    // How sizes are shown: inches (as labels are sold in the US) or millimetres.
    enum class Unit { Inches, Millimetres };

    QString id;       // the key templates are stored and looked up under, e.g. "5160"
    QString kind;     // "Address", "Clear Address", "Shipping", "Return Address", …
    QString sizeText; // the size in inches as sold, e.g. 1" × 2⅝"; "" to write it from the size
    qint64 columns = 0;
    qint64 rows = 0;
    double width = 0;  // inches, one label
    double height = 0; // inches, one label
    double top = 0;    // inches, page top edge to the top edge of the first row
    double left = 0;   // inches, page left edge to the left edge of the first column
    double hPitch = 0; // inches, left edge of one label to the left edge of the next
    double vPitch = 0; // inches, top edge of one label to the top edge of the next
    double maxFontSize = 0; // points, the largest size automatic sizing may choose
    double paddingX = 0;    // points, inner margin at the left and the right
    double paddingY = 0;    // points, inner margin at the top and the bottom
    double pageWidth = letterWidth;   // inches
    double pageHeight = letterHeight; // inches
    QString brand;          // "Avery", "Zweckform", …; "" for a sheet of the user's own
    QString part;           // the product number as the maker prints it, e.g. "5160", "L7160"
    QStringList alsoSoldAs; // other product numbers of the same sheet
    double cornerRadius = 0; // points, of a label's corners (0: square)
    Source source = Source::BuiltIn;
    QString name; // the user's name for a custom sheet; "" for a maker's product

    // Points, the same for every template.
    static constexpr double minFontSize = 6;
    // Page sizes in inches. A4 is 210 × 297 mm, 595.28 × 841.89 points.
    static constexpr double letterWidth = 8.5;
    static constexpr double letterHeight = 11;
    static constexpr double a4Width = 210 / 25.4;
    static constexpr double a4Height = 297 / 25.4;

    // The built-in catalogue, in the order the template picker shows it: the six US Letter
    // sheets first, then the other Letter and the A4 sheets. Read once from the program's
    // resources.
    static const QList<LabelTemplate> &all();
    // The built-in template with that id; "5160" when there is none (so a stored id that no
    // longer matches, or an empty one, never fails). TemplateCatalogue::named also knows the
    // gLabels and custom sheets and product numbers.
    static LabelTemplate named(const QString &id);
    // True when the built-in catalogue has a template with exactly that id.
    static bool isKnown(const QString &id);

    // The automatic font size limit and padding of a label of that size (points), for sheets
    // whose maker gives none: 5 pt plus one point for every 12 points of label height, at
    // most what lets about 30 average characters (0.56 em each) fill the label's width, and
    // at most 14, in half points, never below the smallest size; side padding a tenth of the
    // height in whole points, 5 to 10; top and bottom padding a 24th of the height, at least
    // 2. It gives the six original sheets their values exactly (11, 7, 3 on the 1 × 2⅝ inch
    // label; 13, 10, 4 on 1⅓ × 4; 7.5, 5, 2 on ½ × 1¾).
    struct Sizing
    {
        double maxFontSize = 0;
        double paddingX = 0;
        double paddingY = 0;
        friend bool operator==(const Sizing &, const Sizing &) = default;
    };
    static Sizing automaticSizing(double widthPoints, double heightPoints);
    // The id a maker's product takes: Avery sheets keep their product number ("7160"), other
    // brands take "brand-part" in lower case ("zweckform-3474").
    static QString productId(const QString &brand, const QString &part);
    // The unit the user's locale measures labels in: inches in the US, millimetres elsewhere.
    static Unit localeUnit();

    qint64 perSheet() const { return columns * rows; }
    // "Avery 5160", "Zweckform 3474"; a custom sheet's own name.
    QString title() const;
    // "Avery 5160 · Address"; the title alone for a sheet without a kind.
    QString menuTitle() const;
    // 1" × 2⅝" · 30 per sheet; in millimetres 66.7 × 25.4 mm · 30 per sheet. Without a unit,
    // in the user's locale's unit.
    QString detail() const;
    QString detail(Unit unit) const;
    // The label size alone: height × width in inches with the usual fractions (as US sheets
    // are sold), width × height in millimetres (as A4 sheets are).
    QString labelSizeText(Unit unit) const;
    Page page() const;
    // "Letter", "A4" or "custom"
    QString pageName() const;
    bool suggestsRepeating() const;
    double contentWidth() const { return width * 72 - 2 * paddingX; }   // points
    double contentHeight() const { return height * 72 - 2 * paddingY; } // points
    // The page in points.
    QSizeF pagePoints() const { return QSizeF(pageWidth * 72, pageHeight * 72); }
    // True when `number` is this sheet's product number or one it is also sold as, in any
    // letter case.
    bool soldAs(const QString &number) const;

    // Why labels cannot be printed on this sheet, in one sentence for the user: no grid (or
    // more than 100 columns or rows), labels or page without a size (or a page over 22
    // inches, more than Word and printers take), negative margins, labels that overlap (a
    // pitch less than the label) or run off the page, either by more than half a point (what
    // rounding in makers' figures and unit conversions leaves). Nothing when the sheet is
    // sound.
    std::optional<QString> geometryProblem() const;

    // The frame of the label in slot `index` on its page, in points, origin at the top-left
    // corner of the page, y growing downwards. Index perSheet() + k has the frame of k.
    // `index` must not be negative.
    QRectF rect(qint64 index) const;

    friend bool operator==(const LabelTemplate &, const LabelTemplate &) = default;
};

size_t qHash(const LabelTemplate &t, size_t seed = 0);
