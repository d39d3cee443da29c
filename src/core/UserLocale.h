// SPDX-License-Identifier: MIT
#pragma once

#include <QByteArray>
#include <QLocale>

// Which of the user's locales decides what. A desktop session carries several: the language
// of messages, the conventions of postal addresses, the order of sorted names. They differ
// in a common set-up (LANG=de_DE.UTF-8 with LANGUAGE=en_US:en: a person in Germany who
// reads English menus), and each question must take its answer from the right one.
// Qt's QLocale::system() is the message locale (it prefers LANGUAGE); it decides neither
// where the user lives nor how names sort.
namespace UserLocale {

// The locale of postal conventions: where the user lives (the home region), which country
// names count as written in the user's language. On Linux and other Unix systems it is
// named by LC_ALL, else LC_ADDRESS, else LANG, the order the C library follows; LANGUAGE
// never counts. Elsewhere the system locale. Read afresh at every call.
QLocale forAddresses();

// The locale whose collation sorts names shown to the user: LC_ALL, else LC_COLLATE, else
// LANG on Unix systems, the system locale elsewhere. The C/POSIX locale has no collation
// for people; American English stands in for it. Read afresh at every call.
QLocale forSorting();

// The locale a POSIX locale name stands for: "de_DE.UTF-8@euro" is German (Germany);
// "", "C", "C.UTF-8" and "POSIX" are the C locale.
QLocale fromPosixName(const QByteArray &name);

} // namespace UserLocale
