// SPDX-License-Identifier: MIT
#pragma once

#include <QColor>
#include <QIcon>
#include <QPixmap>
#include <QString>

// The window's pictures, named like the symbols they stand for ("printer", "photo",
// "text.alignleft"). Each has a bundled monochrome SVG that is drawn in any colour, so the
// pictures follow the light or dark palette; where the desktop's icon theme has a picture of
// the same meaning, themed() prefers it.
namespace Icons {

// The bundled picture drawn in `color` at `size` device-independent pixels.
QPixmap pixmap(const QString &symbol, int size, const QColor &color, qreal devicePixelRatio = 1);
// The bundled picture in `color`, for buttons and menus (normal and disabled modes).
QIcon symbol(const QString &symbol, const QColor &color, const QColor &disabledColor = {});
// The desktop theme's icon for the symbol when the theme is a real one that has it, else
// symbol(). Only symbols with a freedesktop name of the same meaning are looked up.
QIcon themed(const QString &symbol, const QColor &color, const QColor &disabledColor = {});

} // namespace Icons
