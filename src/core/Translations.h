// SPDX-License-Identifier: MIT
#pragma once

#include <QLocale>

// Quillo's texts in the user's language. Every text the user can see goes through Qt's
// translation functions (tr(), QCoreApplication::translate()) with the English text as the
// source; the translations are built into every program as :/i18n/quillo_<language>.qm.
//
// English has a translation too, quillo_en.qm, which holds only the plural forms: the source
// "%n labels" is one text for every count, and English says "1 label". It is installed for
// every language, below the language's own, so a language without a translation still reads
// as correct English.
namespace Translations {

// Installs the translators for `locale` (its UI languages, as Qt ranks them: LANGUAGE,
// LC_MESSAGES, LANG): English plurals, the language's own Quillo translation when there is
// one, and Qt's own texts (file dialogs, buttons) from Qt's translations folder. Runs by
// itself when the application object is made, for every program that links quillo_core;
// calling it again replaces the translators it installed before. Main thread only.
void install(const QLocale &locale = QLocale());

} // namespace Translations
