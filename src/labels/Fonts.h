// SPDX-License-Identifier: MIT
#pragma once

#include <QFont>
#include <QString>
#include <QStringList>

// The font families labels are set in. A design names a family ("Helvetica Neue", the default,
// made on a Mac); on another machine that family may be missing while a family with the same
// letter widths is installed (Nimbus Sans and Liberation Sans have Helvetica's and Arial's
// widths). Labels are set in that equivalent rather than in the desktop's own font, which is
// usually much wider and so shrinks more labels. The preview, printing, the PDF and the Word
// file all take the family from here, so they agree, and the Word file names the family its
// text really is in.
namespace Fonts {

// The installed families, each once by its plain name, sorted for people. Qt tells apart
// families of the same name from several foundries as "Nimbus Sans [UKWN]", "Nimbus Sans
// [URW ]"; a program that stores or writes such a name elsewhere breaks (LibreOffice knows no
// "Nimbus Sans [URW ]"), and a list with look-alike entries helps no one. Built once per run.
const QStringList &families();

// A family name without Qt's foundry suffix: "Nimbus Sans [URW ]" → "Nimbus Sans".
QString plainFamily(const QString &family);

// The regular face of the family a style names, at no particular size: the family itself when
// installed; else the installed equivalent of a well-known family (Helvetica Neue, Helvetica,
// Arial → Nimbus Sans or Liberation Sans; Times, Times New Roman → Nimbus Roman or Liberation
// Serif; Courier, Courier New → Nimbus Mono PS or Liberation Mono), in the order that matches
// best; else the face a full font name such as "DejaVu Sans Bold" names; else the system font.
QFont resolved(const QString &family);
// The family resolved() gives, by its plain name: the family the labels are really set in.
QString resolvedFamily(const QString &family);

// True when some character of the labels' lines can be drawn neither by `font` nor by any
// installed font (it would print as an empty box). Spaces, controls and invisible format
// characters need no glyph. Safe to call from any thread.
bool hasUndrawableCharacters(const QList<QStringList> &labels, const QFont &font);

} // namespace Fonts
