// SPDX-License-Identifier: MIT
// The German, French and Spanish translations: each .ts file is complete after lupdate (no
// unfinished, obsolete or vanished entry), every translation keeps what the program fills in
// and what the text promises (placeholders, plural counts, menu accelerators, the ellipsis of
// a command that asks more, line ends), writes quotation marks and apostrophes as its language
// does, and is what the programs show in that language.
#include "core/Translations.h"

#include "LinguistFile.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

using namespace Qt::StringLiterals;

namespace {

const QString sourceRoot = QStringLiteral(QUILLO_SOURCE_DIR);

using Entry = LinguistFile::Message;

// The placeholders of a text, sorted: "%1", "%2", "%n".
QStringList placeholders(const QString &text)
{
    static const QRegularExpression placeholder(u"%(?:[1-9]|n)"_s);
    QStringList found;
    for (const QRegularExpressionMatch &match : placeholder.globalMatch(text))
        found.append(match.captured());
    found.sort();
    return found;
}

// The menu accelerator marks of a text ("&File"; "&&" is a literal ampersand).
qsizetype accelerators(const QString &text)
{
    QString plain = text;
    plain.remove(u"&&"_s);
    return plain.count(u'&');
}

struct Language
{
    QString code;
    QString open;  // how a quotation opens and closes: „…“, « … », «…»
    QString close;
};

const QList<Language> &languages()
{
    static const QList<Language> list{
        {u"de"_s, u"\u201E"_s, u"\u201C"_s},
        {u"fr"_s, u"\u00AB\u00A0"_s, u"\u00A0\u00BB"_s},
        {u"es"_s, u"\u00AB"_s, u"\u00BB"_s},
    };
    return list;
}

} // namespace

class TestTranslationFiles : public QObject
{
    Q_OBJECT

private slots:
    void completeAfterLupdate_data();
    void completeAfterLupdate();
    void translationsKeepTheirPromises_data();
    void translationsKeepTheirPromises();
    void programsSpeakTheLanguage_data();
    void programsSpeakTheLanguage();
};

void TestTranslationFiles::completeAfterLupdate_data()
{
    QTest::addColumn<QString>("language");
    for (const Language &language : languages())
        QTest::newRow(qPrintable(language.code)) << language.code;
}

// What `cmake --build build --target quillo_lupdate` would make of the file leaves nothing
// to translate: every text of src/, app/ and cli/ has its translation and no translation is
// left over from a text that is gone. A new or changed text fails here until it is translated.
void TestTranslationFiles::completeAfterLupdate()
{
    QFETCH(QString, language);
    const QString name = u"quillo_%1.ts"_s.arg(language);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString copy = dir.filePath(name);
    QVERIFY(QFile::copy(sourceRoot + u"/translations/"_s + name, copy));
    QFile::setPermissions(copy, QFile::ReadOwner | QFile::WriteOwner);

    QProcess lupdate;
    lupdate.setWorkingDirectory(sourceRoot);
    lupdate.start(QStringLiteral(QUILLO_LUPDATE),
                  {u"-locations"_s, u"none"_s, u"src"_s, u"app"_s, u"cli"_s, u"-ts"_s, copy});
    QVERIFY(lupdate.waitForFinished(180'000));
    QCOMPARE(lupdate.exitCode(), 0);

    const QList<Entry> entries = LinguistFile::read(copy);
    QVERIFY(entries.size() > 100);
    QStringList problems;
    for (const Entry &entry : entries) {
        const bool empty = std::any_of(entry.translations.cbegin(), entry.translations.cend(),
                                       [](const QString &text) { return text.isEmpty(); });
        if (!entry.type.isEmpty() || empty || entry.translations.isEmpty())
            problems.append(u"%1 \"%2\": %3"_s.arg(entry.context, entry.source,
                                                   entry.type.isEmpty() ? u"empty"_s : entry.type));
    }
    QVERIFY2(problems.isEmpty(), qPrintable(u"translations/"_s + name + u" (cmake --build build "
                                            "--target quillo_lupdate, then translate):\n"_s
                                            + problems.join(u'\n')));
}

void TestTranslationFiles::translationsKeepTheirPromises_data()
{
    QTest::addColumn<QString>("language");
    QTest::addColumn<QString>("open");
    QTest::addColumn<QString>("close");
    for (const Language &language : languages())
        QTest::newRow(qPrintable(language.code)) << language.code << language.open << language.close;
}

void TestTranslationFiles::translationsKeepTheirPromises()
{
    QFETCH(QString, language);
    QFETCH(QString, open);
    QFETCH(QString, close);
    const QList<Entry> entries =
        LinguistFile::read(sourceRoot + u"/translations/quillo_%1.ts"_s.arg(language));
    QVERIFY(!entries.isEmpty());
    QStringList problems;
    for (const Entry &entry : entries) {
        const QString &source = entry.source;
        for (const QString &text : entry.translations) {
            const auto problem = [&](const QString &what) {
                problems.append(u"\"%1\" → \"%2\": %3"_s.arg(source, text, what));
            };
            QStringList expected = placeholders(source);
            QStringList got = placeholders(text);
            if (entry.numerus) {
                // Each plural form says the count; it need not say it where English does.
                expected.removeAll(u"%n"_s);
                got.removeAll(u"%n"_s);
                if (!text.contains(u"%n"_s))
                    problem(u"the count %n is missing"_s);
            }
            if (got != expected)
                problem(u"placeholders %1, want %2"_s.arg(got.join(u' '), expected.join(u' ')));
            if (accelerators(text) != accelerators(source))
                problem(u"menu accelerator"_s);
            if (source.endsWith(u'…') != text.endsWith(u'…'))
                problem(u"the ellipsis of a command that asks more"_s);
            if (source.endsWith(u'\n') != text.endsWith(u'\n'))
                problem(u"line end"_s);
            // Quotation marks in the language's own form, the typographic apostrophe where
            // English has one.
            if (source.contains(u'\u201C') && !(text.contains(open) && text.contains(close)))
                problem(u"quotation marks"_s);
            if (text.contains(u'\u201D') || (language != u"de" && text.contains(u'\u201C')))
                problem(u"English quotation marks"_s);
            if (text.contains(u'\'') && !source.contains(u'\''))
                problem(u"a straight apostrophe"_s);
            if (language == u"fr") {
                static const QRegularExpression bareColon(u"[^\\s\\x{00A0}][:;?!](\\s|$)"_s);
                if (text.contains(bareColon) && !text.contains(u"://"_s))
                    problem(u"no no-break space before : ; ? !"_s);
            }
        }
    }
    QVERIFY2(problems.isEmpty(), qPrintable(problems.join(u'\n')));
}

void TestTranslationFiles::programsSpeakTheLanguage_data()
{
    QTest::addColumn<QString>("locale");
    QTest::addColumn<QString>("couldntRead");
    QTest::addColumn<QString>("labels");   // "%n labels" for 1 and 31

    QTest::newRow("German") << u"de_DE"_s << u"„a.csv“ konnte nicht gelesen werden."_s
                            << u"1 Etikett, 31 Etiketten"_s;
    QTest::newRow("Austrian German") << u"de_AT"_s << u"„a.csv“ konnte nicht gelesen werden."_s
                                     << u"1 Etikett, 31 Etiketten"_s;
    QTest::newRow("French") << u"fr_FR"_s << u"Impossible de lire «\u00A0a.csv\u00A0»."_s
                            << u"1 étiquette, 31 étiquettes"_s;
    QTest::newRow("Canadian French") << u"fr_CA"_s << u"Impossible de lire «\u00A0a.csv\u00A0»."_s
                                     << u"1 étiquette, 31 étiquettes"_s;
    QTest::newRow("Spanish") << u"es_ES"_s << u"No se pudo leer «a.csv»."_s
                             << u"1 etiqueta, 31 etiquetas"_s;
    QTest::newRow("Mexican Spanish") << u"es_MX"_s << u"No se pudo leer «a.csv»."_s
                                     << u"1 etiqueta, 31 etiquetas"_s;
    QTest::newRow("English") << u"en_GB"_s << u"Couldn’t read “a.csv”."_s << u"1 label, 31 labels"_s;
    QTest::newRow("a language Quillo doesn't speak is English")
        << u"pt_BR"_s << u"Couldn’t read “a.csv”."_s << u"1 label, 31 labels"_s;
}

// The compiled translations built into the programs, as they install them.
void TestTranslationFiles::programsSpeakTheLanguage()
{
    QFETCH(QString, locale);
    Translations::install(QLocale(locale));
    const QString file = QCoreApplication::translate("Text", "“%1”").arg(u"a.csv"_s);
    QTEST(QCoreApplication::translate("CSVReader", "Couldn’t read %1.").arg(file), "couldntRead");
    QTEST(QCoreApplication::translate("LabelSheet", "%n labels", nullptr, 1) + u", "_s
              + QCoreApplication::translate("LabelSheet", "%n labels", nullptr, 31),
          "labels");
    Translations::install(QLocale(u"en_US"_s));
}

QTEST_GUILESS_MAIN(TestTranslationFiles)
#include "tst_translationfiles.moc"
