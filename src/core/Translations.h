// SPDX-License-Identifier: MIT
#pragma once

// The program's texts in the user's language, from the translations built into the program
// (translations/quillo_<language>.ts, compiled to :/i18n/quillo_<language>.qm by the build).
namespace Translations {

// Installs the translation for the user's language (QLocale(): LANGUAGE, LC_MESSAGES, LANG),
// and, for a language without one, the English file, which holds the English plural forms
// ("1 contact", "2 contacts") of the texts that count. Call once, after the application
// object is made. Gives false when no translation at all could be loaded.
bool install();

} // namespace Translations
