// SPDX-License-Identifier: MIT
#pragma once

#include <QList>
#include <QRectF>
#include <QString>

#include <cstddef>

// One label product: a US Letter sheet with a regular grid of identical labels. Grid
// geometry is in inches; font sizes and padding are in points (1/72 inch). The catalogue
// is fixed data; there is no way to define a template of one's own.
struct LabelTemplate
{
    QString id;       // Avery product number, e.g. "5160"; the key templates are stored under
    QString kind;     // "Address", "Clear Address" or "Return Address"
    QString sizeText; // the label size as shown to the user, e.g. 1" × 2⅝"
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

    // US Letter, for every template (inches).
    static constexpr double pageWidth = 8.5;
    static constexpr double pageHeight = 11;
    // Points, the same for every template.
    static constexpr double minFontSize = 6;

    // The catalogue, in the order the template picker shows it.
    static const QList<LabelTemplate> &all();
    // The template with that id; "5160" when there is none (so a stored id that no longer
    // matches, or an empty one, never fails).
    static LabelTemplate named(const QString &id);
    // True when the catalogue has a template with exactly that id.
    static bool isKnown(const QString &id);

    qint64 perSheet() const { return columns * rows; }
    QString title() const;     // "Avery 5160"
    QString menuTitle() const; // "Avery 5160 · Address"
    QString detail() const;    // 1" × 2⅝" · 30 per sheet
    bool suggestsRepeating() const;
    double contentWidth() const { return width * 72 - 2 * paddingX; }   // points
    double contentHeight() const { return height * 72 - 2 * paddingY; } // points

    // The frame of the label in slot `index` on its page, in points, origin at the top-left
    // corner of the page, y growing downwards. Index perSheet() + k has the frame of k.
    // `index` must not be negative.
    QRectF rect(qint64 index) const;

    friend bool operator==(const LabelTemplate &, const LabelTemplate &) = default;
};

size_t qHash(const LabelTemplate &t, size_t seed = 0);
