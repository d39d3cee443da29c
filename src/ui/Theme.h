// SPDX-License-Identifier: MIT
#pragma once

#include <QColor>
#include <QFont>
#include <QPalette>
#include <QRectF>

class QApplication;
class QPainter;
class QWidget;

// The window's look: the Fusion style with a light or a dark palette, the few text styles the
// window uses, and the colours derived from the palette. Text styles scale with the user's
// own font size (the application font is the body text), so the window follows the desktop's
// font settings instead of fixing pixel sizes.
namespace Theme {

enum class Scheme { Light, Dark };

// The palette of a scheme; its Highlight is the accent colour.
QPalette palette(Scheme scheme);
// Sets the window's style (Fusion, with control boundaries and focus rings drawn in the
// colours above) and the scheme's palette on the application.
void apply(QApplication &app, Scheme scheme);
// The scheme last applied.
Scheme current();
// The scheme the desktop asks for right now, as far as can be told without waiting: a dark
// GTK theme named in GTK_THEME, or a platform palette whose window colour is dark.
Scheme desktopScheme();
// Applies desktopScheme(), then asks the desktop portal for the colour-scheme preference
// (org.freedesktop.appearance color-scheme) without blocking, and follows its answer and
// its later changes.
void followDesktop(QApplication &app);

// WCAG 2.1 contrast ratio of two opaque colours, from 1 (none) to 21 (black on white).
double contrastRatio(const QColor &a, const QColor &b);
// The least non-text contrast every control's boundary has against its background (WCAG 2.1,
// success criterion 1.4.11).
constexpr double minimumBoundaryContrast = 3.0;
// The colour of control boundaries (check boxes, buttons, fields, pickers, the layout
// editor's frame, drop targets): between the palette's window and text colours, just far
// enough from the window colour (and the base colour of fields) to reach a contrast of 3.2.
QColor boundary(const QPalette &palette);
QColor boundary(const QWidget *widget);
// The colour of a focus ring: the accent colour, which reaches 3:1 against the window.
QColor focusRing(const QWidget *widget);

// The accent colour at an opacity.
QColor accent(const QWidget *widget, qreal opacity = 1);
// The primary text colour at an opacity (fills that darken in light and lighten in dark).
QColor primary(const QWidget *widget, qreal opacity = 1);
// The secondary text colour: captions and hints.
QColor secondary(const QWidget *widget, qreal opacity = 1);
// A green that reads well on both schemes.
QColor green(const QWidget *widget);
// The amber of warnings, readable on both schemes.
QColor warning(const QWidget *widget);

// Text styles relative to the widget's font.
QFont headline(const QFont &body);
QFont callout(const QFont &body);
QFont caption(const QFont &body);
QFont title3(const QFont &body);
// The body font at a size in device-independent pixels, with a weight.
QFont sized(const QFont &body, qreal pixels, QFont::Weight weight = QFont::Normal);

// Makes a label secondary: smaller caption text in the secondary colour when `asCaption`.
void makeSecondary(QWidget *label, bool asCaption = true);

// A rounded rectangle inside `rect` filled with `fill`, with a border of `borderWidth` along
// its inside edge; a non-empty `dashes` (dash, gap, … in pixels) dashes the border.
void paintRoundedPanel(QPainter &painter, const QRectF &rect, qreal radius, const QColor &fill,
                       const QColor &border, qreal borderWidth, const QList<qreal> &dashes = {});

} // namespace Theme
