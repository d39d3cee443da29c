// SPDX-License-Identifier: MIT
#include "core/Translations.h"

#include <QCoreApplication>
#include <QLocale>
#include <QTranslator>

namespace Translations {

bool install()
{
    // Lives as long as the program: the application keeps only a pointer.
    static QTranslator translator;
    const QString folder = QStringLiteral(":/i18n");
    const bool loaded =
        translator.load(QLocale(), QStringLiteral("quillo"), QStringLiteral("_"), folder)
        || translator.load(QStringLiteral("quillo_en"), folder);
    return loaded && QCoreApplication::installTranslator(&translator);
}

} // namespace Translations
