// SPDX-License-Identifier: MIT
#include "core/Translations.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QTranslator>

#include <QList>
#include <QPointer>

using namespace Qt::StringLiterals;

namespace Translations {
namespace {

// The translators install() made; they belong to the application object and go with it.
QList<QPointer<QTranslator>> &installed()
{
    static QList<QPointer<QTranslator>> translators;
    return translators;
}

// Installs a translator that loaded, or throws it away.
void add(QTranslator *translator, bool loaded)
{
    if (loaded && QCoreApplication::installTranslator(translator))
        installed().append(translator);
    else
        delete translator;
}

} // namespace

void install(const QLocale &locale)
{
    QCoreApplication *app = QCoreApplication::instance();
    if (!app)
        return;
    for (const QPointer<QTranslator> &translator : std::as_const(installed()))
        delete translator.data(); // removes itself from the application
    installed().clear();

    // Qt asks the most recently installed translator first, so the language's own texts
    // come after the English plurals they override.
    auto *english = new QTranslator(app);
    add(english, english->load(u":/i18n/quillo_en.qm"_s));
    auto *own = new QTranslator(app);
    add(own, own->load(locale, u"quillo"_s, u"_"_s, u":/i18n"_s)
                 && !own->language().startsWith(u"en"_s));
    auto *qt = new QTranslator(app);
    add(qt, qt->load(locale, u"qtbase"_s, u"_"_s,
                     QLibraryInfo::path(QLibraryInfo::TranslationsPath)));
}

} // namespace Translations

namespace {

// Every program that links quillo_core gets its translations as soon as it has an
// application object, so no front end (window, batch command, tests) can forget them.
void installWithApplication()
{
    Translations::install();
}

} // namespace

Q_COREAPP_STARTUP_FUNCTION(installWithApplication)
