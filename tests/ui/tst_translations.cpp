// SPDX-License-Identifier: MIT
// Every text the user can see is ready for translation, checked three ways:
// - in the sources: every literal of src/, app/ and cli/ that reads as a text for people is
//   one Qt's lupdate finds (so it reaches translators), or is listed in
//   tests/data/i18n/untranslated.tsv with the reason it stays as it is; lupdate reads
//   every file without a warning;
// - plurals: every message with a count is a plural message, and English has its forms in
//   translations/quillo_en.ts, which every program installs by itself;
// - at run time: under a pseudo-translation that marks every translated text ⟦so⟧, the
//   window in its fullest state shows no text of its own unmarked. That catches texts that
//   are marked for the tools but never looked up (a wrong context, a text translated once
//   into a static before the language was known).
#include "SourceTexts.h"

#include "FakeDialogService.h"
#include "TestFiles.h"
#include "contacts/ContactLoader.h"
#include "core/Text.h"
#include "labels/LabelLayout.h"
#include "labels/LabelSheet.h"
#include "model/AppModel.h"
#include "ui/DesignPanel.h"
#include "ui/DesignsMenu.h"
#include "ui/MainWindow.h"
#include "ui/Sidebar.h"

#include <QAbstractButton>
#include <QAction>
#include <QComboBox>
#include <QDirIterator>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QTemporaryDir>
#include <QTest>
#include <QTranslator>
#include <QXmlStreamWriter>

#include <memory>

using namespace Qt::StringLiterals;

namespace {

// QUILLO_SOURCE_DIR comes from the build and must be a string literal, since QStringLiteral works
// on the literal itself. The tests read the source tree through it at run time, so the tree must
// still be there when they run.
const QString sourceRoot = QStringLiteral(QUILLO_SOURCE_DIR);
const QStringList scannedFolders{u"src"_s, u"app"_s, u"cli"_s};

// A literal that no translation reaches. The file is relative to the scanned root, so it can be
// matched against the exemptions and printed as file:line: text.
struct Offence
{
    QString file;
    int line;
    QString text;
};

// The literals of the files under `root`/`folders` that read as texts for people and are
// neither among lupdate's messages of the same file nor exempt.
QList<Offence> untranslatedTexts(const QString &root, const QStringList &folders,
                                 const QList<SourceTexts::Message> &messages,
                                 const QList<SourceTexts::Exemption> &exemptions)
{
    // File → the source texts lupdate found there, and the contexts they are in (a context's
    // name is a literal too, the first argument of translate()).
    QHash<QString, QSet<QString>> found;
    // A message is entered under each file it occurs in, never globally. A text translated in
    // a.cpp therefore does not excuse the same bare text in b.cpp.
    for (const SourceTexts::Message &m : messages) {
        for (const QString &file : m.files)
            found[file] += QSet<QString>{m.source, m.context};
    }

    QList<Offence> offences;
    for (const QString &folder : folders) {
        QDirIterator it(root + u'/' + folder, {u"*.cpp"_s, u"*.h"_s}, QDir::Files,
                        QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString path = it.next();
            // Two forms of the path are needed: the relative one for exemptions and reports, the
            // canonical one as the key into the messages. If the canonical path is not a key, the
            // set is empty and each prose literal of the file needs an exemption.
            const QString relative = QDir(root).relativeFilePath(path);
            const QSet<QString> translatable = found.value(QFileInfo(path).canonicalFilePath());
            const QString source = QString::fromUtf8(TestFiles::readFile(path));
            for (const SourceTexts::Literal &literal : SourceTexts::literals(source)) {
                // The whole literal is compared, after the scanner has decoded its escapes and
                // joined adjacent pieces. A fragment of a translated text does not count as
                // translated.
                if (!SourceTexts::readsAsProse(literal.text) || translatable.contains(literal.text))
                    continue;
                // File and text must both match within the same exemption. match() searches
                // anywhere in the string, so an expression without anchors of its own, such as
                // Helvetica Neue, also exempts a longer text that contains it.
                const bool exempt = std::any_of(
                    exemptions.cbegin(), exemptions.cend(), [&](const SourceTexts::Exemption &e) {
                        return e.file.match(relative).hasMatch() && e.text.match(literal.text).hasMatch();
                    });
                if (!exempt)
                    offences.append({relative, literal.line, literal.text});
            }
        }
    }
    return offences;
}

// Writes a Linguist file that translates every message to itself between ⟦ and ⟧ (every plural
// form too) and compiles it; gives the .qm file's path, or "" on failure.
QString pseudoTranslation(const QList<SourceTexts::Message> &messages, const QString &folder)
{
    // Both the .ts and the .qm go into the caller's folder, which has to exist and be writable.
    // Whoever loads the result owns the cleanup.
    const QString ts = folder + u"/pseudo.ts"_s;
    QFile file(ts);
    if (!file.open(QIODevice::WriteOnly))
        return {};
    QXmlStreamWriter xml(&file);
    xml.writeStartDocument();
    xml.writeStartElement(u"TS"_s);
    xml.writeAttribute(u"version"_s, u"2.1"_s);
    xml.writeAttribute(u"language"_s, u"en"_s);
    // Each message gets a context element of its own, so a context's name may repeat in the file
    // and the messages need no grouping first.
    for (const SourceTexts::Message &m : messages) {
        xml.writeStartElement(u"context"_s);
        xml.writeTextElement(u"name"_s, m.context);
        xml.writeStartElement(u"message"_s);
        if (m.numerus)
            xml.writeAttribute(u"numerus"_s, u"yes"_s);
        xml.writeTextElement(u"source"_s, m.source);
        // The comment is part of what QTranslator looks a message up by. Writing it keeps two
        // messages with the same source but different comments apart.
        if (!m.comment.isEmpty())
            xml.writeTextElement(u"comment"_s, m.comment);
        // The source stays whole between the marks, placeholders included, so arguments are still
        // filled in: "%n labels" becomes "⟦%n labels⟧" and shows as "⟦3 labels⟧" for a count of 3.
        const QString marked = u"⟦"_s + m.source + u"⟧"_s;
        // The file's language is "en", which has two forms, singular and plural, so a plural
        // message needs exactly two numerusform elements. Both carry the same marked text, because
        // only the marks matter here.
        if (m.numerus) {
            xml.writeStartElement(u"translation"_s);
            xml.writeTextElement(u"numerusform"_s, marked);
            xml.writeTextElement(u"numerusform"_s, marked);
            xml.writeEndElement();
        } else {
            xml.writeTextElement(u"translation"_s, marked);
        }
        xml.writeEndElement();
        xml.writeEndElement();
    }
    xml.writeEndDocument();
    // Closing flushes what QFile still buffers. lrelease opens the file as a separate process and
    // could otherwise read a truncated one.
    file.close();
    const QString qm = folder + u"/pseudo.qm"_s;
    QProcess lrelease;
    lrelease.start(QStringLiteral(QUILLO_LRELEASE), {u"-silent"_s, ts, u"-qm"_s, qm});
    // waitForFinished() is false when lrelease cannot start as well as when it takes longer than
    // 60 seconds. The exit code is read only once the process has ended.
    if (!lrelease.waitForFinished(60000) || lrelease.exitCode() != 0)
        return {};
    return qm;
}

// Every text a widget shows or tells assistive technology, with where it comes from.
QList<std::pair<QString, QString>> shownTexts(const QWidget *widget)
{
    // Each pair holds the origin first and the text second. The origin is the class name and the
    // kind of text, such as "QLabel text", which is all a failure message has to locate the
    // widget.
    QList<std::pair<QString, QString>> texts;
    const QString name = QString::fromLatin1(widget->metaObject()->className());
    const auto add = [&](const QString &what, const QString &text) {
        if (!text.isEmpty())
            texts.append({name + u' ' + what, text});
    };
    // A child widget can carry a window title that is never displayed, so only real windows are
    // asked for theirs.
    if (widget->isWindow())
        add(u"window title"_s, widget->windowTitle());
    add(u"tooltip"_s, widget->toolTip());
    add(u"accessible name"_s, widget->accessibleName());
    // The casts from here on are independent tests, not alternatives, and they accept subclasses
    // too, so custom labels and buttons are covered without being named.
    if (const auto *label = qobject_cast<const QLabel *>(widget))
        add(u"text"_s, label->text());
    if (const auto *button = qobject_cast<const QAbstractButton *>(widget))
        add(u"text"_s, button->text());
    if (const auto *combo = qobject_cast<const QComboBox *>(widget)) {
        for (int i = 0; i < combo->count(); ++i)
            add(u"item"_s, combo->itemText(i));
    }
    if (const auto *edit = qobject_cast<const QLineEdit *>(widget))
        add(u"placeholder"_s, edit->placeholderText());
    // These are the actions attached to this very widget. A menu is a widget as well, so its
    // entries are read when the caller passes the menu itself.
    for (const QAction *action : widget->actions()) {
        add(u"action"_s, action->text());
        // A QAction without a tooltip of its own gives back its text without the mnemonic: "&Open"
        // yields "Open". Such a tooltip becomes an empty string, which add() drops, so one text is
        // not reported twice. text() returns a copy, so remove() leaves the action unchanged.
        add(u"action tooltip"_s, action->toolTip() == action->text().remove(u'&') ? QString()
                                                                                 : action->toolTip());
    }
    return texts;
}

} // namespace

// Qt Test runs initTestCase() once before the other slots, and it fills the messages and
// exemptions that the tests of the real sources and of the window share. The scanner, prose and
// sample tests bring their own input and do not touch that state. A slot ending in _data supplies
// the rows for the test of the same name, which then runs once for each row.
class TestTranslations : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();

    void scannerReadsLiterals_data();
    void scannerReadsLiterals();
    void proseOrNot_data();
    void proseOrNot();
    void checkFindsAnUntranslatedText_data();
    void checkFindsAnUntranslatedText();

    void everyTextInTheSourcesIsTranslatable();
    void everyCountHasEnglishPluralForms();
    void englishPluralsAreInstalledByThemselves_data();
    void englishPluralsAreInstalledByThemselves();
    void windowShowsOnlyTranslatedTexts();

private:
    // Holds the files made by lupdate and lrelease, the settings and the picture. It is removed
    // with the test object, so it outlasts each test that uses it.
    QTemporaryDir m_dir;
    QList<SourceTexts::Message> m_messages;
    QList<SourceTexts::Exemption> m_exemptions;
    // Receives the error text of both lupdate and the exemption list. Each test that relies on
    // those results checks that it is empty before anything else.
    QString m_problem;
};

void TestTranslations::initTestCase()
{
    QVERIFY(m_dir.isValid());
    QStringList inputs;
    for (const QString &folder : scannedFolders)
        inputs.append(sourceRoot + u'/' + folder);
    // A failure is kept in m_problem instead of being verified here. A failed check in
    // initTestCase() would make Qt Test skip all the tests, including those that need no messages.
    const auto messages = SourceTexts::runLupdate(QStringLiteral(QUILLO_LUPDATE), inputs,
                                                  m_dir.filePath(u"all.ts"_s), &m_problem);
    if (messages)
        m_messages = *messages;
    m_exemptions = SourceTexts::readExemptions(
        QStringLiteral(QUILLO_TEST_DATA "/i18n/untranslated.tsv"), &m_problem);
}

void TestTranslations::scannerReadsLiterals_data()
{
    QTest::addColumn<QString>("source");
    QTest::addColumn<QStringList>("texts");
    QTest::newRow("plain") << uR"(f("Open");)"_s << QStringList{u"Open"_s};
    QTest::newRow("Qt string literal") << uR"(f(u"Open"_s);)"_s << QStringList{u"Open"_s};
    // The compiler joins adjacent literals and so does lupdate. The scanner has to give the same
    // single text, without the line break and indentation between the pieces, or the comparison
    // with lupdate's messages would fail.
    QTest::newRow("adjacent literals are one")
        << u"f(\"Make sure the \"\n  \"first row\");"_s << QStringList{u"Make sure the first row"_s};
    // The outer raw string hands the scanner the escape sequences as typed. It must return the
    // decoded characters, since the texts are compared in decoded form.
    QTest::newRow("escapes") << uR"(f(u"Couldn\u2019t \"x\"\n"_s);)"_s
                             << QStringList{u"Couldn’t \"x\"\n"_s};
    // Only )x" ends this literal. The quotes around b belong to the text and must not split it.
    QTest::newRow("raw string") << u"f(R\"x(a \"b\" c)x\");"_s << QStringList{u"a \"b\" c"_s};
    QTest::newRow("comments skipped") << u"// \"Not this\"\n/* \"nor this\" */ f(\"this\");"_s
                                      << QStringList{u"this"_s};
    QTest::newRow("include skipped") << u"#include \"core/Text.h\"\nf(\"x\");"_s
                                     << QStringList{u"x"_s};
    // A quote inside a character literal must not open a string, and the separator in 1'000 must
    // not open a character literal. Either mistake would swallow or invent texts, while only y is
    // expected.
    QTest::newRow("character literals and digit separators")
        << u"f('\"', 1'000, \"y\", '\\'');"_s << QStringList{u"y"_s};
}

void TestTranslations::scannerReadsLiterals()
{
    QFETCH(QString, source);
    QFETCH(QStringList, texts);
    QStringList found;
    // The texts are collected in source order and compared as a list, so an extra, missing or
    // reordered literal fails the row.
    for (const SourceTexts::Literal &literal : SourceTexts::literals(source))
        found.append(literal.text);
    QCOMPARE(found, texts);
}

void TestTranslations::proseOrNot_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("prose");
    QTest::newRow("a title") << u"Save Label Sheet"_s << true;
    QTest::newRow("one capitalised word") << u"Open"_s << true;
    QTest::newRow("a command") << u"Change…"_s << true;
    QTest::newRow("a usage error") << u"table needs a file"_s << true;
    QTest::newRow("a contraction alone") << u"Couldn’t"_s << true;
    QTest::newRow("a settings key") << u"templateID"_s << false;
    QTest::newRow("an extension") << u"xlsx"_s << false;
    QTest::newRow("a constant") << u"QUOTED-PRINTABLE"_s << false;
    QTest::newRow("markup") << u"<w:p><w:r><w:t xml:space=\"preserve\">"_s << false;
    // Capitals and spaces alone do not make prose: here the words all stand inside braces, as
    // field names.
    QTest::newRow("a layout") << u"{First Name} {Last Name}"_s << false;
    QTest::newRow("a path") << u"xl/worksheets/sheet1.xml"_s << false;
    QTest::newRow("an address") << u"https://quillo.app"_s << false;
    QTest::newRow("a D-Bus name") << u"org.freedesktop.portal.Desktop"_s << false;
    QTest::newRow("a number") << u"%1"_s << false;
}

void TestTranslations::proseOrNot()
{
    QFETCH(QString, text);
    QFETCH(bool, prose);
    QCOMPARE(SourceTexts::readsAsProse(text), prose);
}

void TestTranslations::checkFindsAnUntranslatedText_data()
{
    QTest::addColumn<QString>("source");
    QTest::addColumn<bool>("reported");
    const QString head = u"#include <QCoreApplication>\n#include <QObject>\n"_s;
    // The piece "Couldn’t read " is prose by itself and no message contains it, so one piece is
    // enough for the row to be reported.
    QTest::newRow("message built from pieces")
        << u"QString m(QString n) { return u\"Couldn’t read \"_s + n + u\".\"_s; }\n"_s << true;
    QTest::newRow("plain title") << u"void f() { g(QStringLiteral(\"Save Spreadsheet\")); }\n"_s << true;
    QTest::newRow("translated")
        << u"QString m() { return QCoreApplication::translate(\"X\", \"Save Spreadsheet\"); }\n"_s
        << false;
    QTest::newRow("translated in pieces")
        << u"QString m() { return QCoreApplication::translate(\"X\", \"Couldn’t \"\n"
           "  \"read it.\"); }\n"_s
        << false;
    // The macro only marks the text for lupdate and leaves it unchanged at run time. For the
    // source check that is enough to count as translatable.
    QTest::newRow("marked for later")
        << u"const char *k[] = {QT_TRANSLATE_NOOP(\"X\", \"Return Address\")};\n"_s << false;
    QTest::newRow("translated elsewhere only")
        << u"QString m() { return QCoreApplication::translate(\"X\", \"Open\"); }\n"
           "QString n() { return u\"Open\"_s; }\n"_s
        << false; // the same text, translated in this file: the scan cannot tell them apart
    QTest::newRow("a key") << u"const auto k = u\"fontFamily\"_s;\n"_s << false;
    QTest::newRow("exempt") << u"const auto s = u\"Helvetica Neue\"_s;\n"_s << false;
    QTest::newRow("class without Q_OBJECT")
        << u"class A : public QObject { QString f() { return tr(\"Open\"); } };\n"_s << true;
}

void TestTranslations::checkFindsAnUntranslatedText()
{
    QFETCH(QString, source);
    QFETCH(bool, reported);
    // The test runs once per row, and a new folder each time keeps one row's sample and .ts file
    // out of the next.
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    QVERIFY(QDir(dir.path()).mkpath(u"src"_s));
    QVERIFY(TestFiles::writeFile(dir.filePath(u"src/sample.cpp"_s),
                                 (u"#include <QCoreApplication>\n"_s + source).toUtf8()));
    QString problem;
    const auto messages = SourceTexts::runLupdate(QStringLiteral(QUILLO_LUPDATE),
                                                  {dir.filePath(u"src"_s)},
                                                  dir.filePath(u"sample.ts"_s), &problem);
    // The first expression matches any path, so the text alone decides whether a literal in the
    // sample is exempt.
    const QList<SourceTexts::Exemption> exemptions{
        {QRegularExpression(u".*"_s), QRegularExpression(u"Helvetica Neue"_s), u"a font"_s}};
    // A run of lupdate that gives no messages counts as reported. Rows that expect false thus also
    // prove that lupdate accepted the sample, and the optional is dereferenced only when it has a
    // value.
    const bool found = !messages
        || !untranslatedTexts(dir.path(), {u"src"_s}, *messages, exemptions).isEmpty();
    QCOMPARE(found, reported);
}

void TestTranslations::everyTextInTheSourcesIsTranslatable()
{
    QVERIFY2(m_problem.isEmpty(), qPrintable(m_problem));
    QVERIFY(!m_messages.isEmpty());
    const QList<Offence> offences = untranslatedTexts(sourceRoot, scannedFolders, m_messages, m_exemptions);
    // Each offence is printed before the check below, because QVERIFY2 leaves the function. One
    // run then shows the complete list.
    for (const Offence &o : offences)
        qWarning("%s:%d: %s", qPrintable(o.file), o.line, qPrintable(o.text));
    QVERIFY2(offences.isEmpty(),
             "Texts that no translation reaches (above): translate them, or list them in "
             "tests/data/i18n/untranslated.tsv with the reason they stay as they are");
}

void TestTranslations::everyCountHasEnglishPluralForms()
{
    QVERIFY2(m_problem.isEmpty(), qPrintable(m_problem));
    // A count that is not a plural message reads "%n" to the user; a plural message without
    // English forms reads "1 labels".
    const QList<SourceTexts::Message> english =
        LinguistFile::read(QStringLiteral(QUILLO_SOURCE_DIR "/translations/quillo_en.ts"));
    // The file is read a second time as plain text, because the checks at the end search its
    // markup for unfinished or empty forms, which the comparison of messages does not look at.
    QFile file(QStringLiteral(QUILLO_SOURCE_DIR "/translations/quillo_en.ts"));
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QString englishText = QString::fromUtf8(file.readAll());
    QStringList problems;
    for (const SourceTexts::Message &m : std::as_const(m_messages)) {
        if (!m.source.contains(u"%n"_s))
            continue;
        const QString where = m.context + u": "_s + m.source;
        if (!m.numerus) {
            problems.append(where + u" is not a plural message (pass the count to tr())"_s);
            continue;
        }
        // Context, source and comment together identify a message. The same "%n labels" in another
        // context, or with another comment, needs its own entry, and that entry has to be a plural
        // one.
        const bool listed = std::any_of(english.cbegin(), english.cend(), [&](const SourceTexts::Message &e) {
            return e.context == m.context && e.source == m.source && e.comment == m.comment && e.numerus;
        });
        if (!listed)
            problems.append(where + u" has no English forms in translations/quillo_en.ts "
                                    "(cmake --build build --target quillo_lupdate, then fill them in)"_s);
    }
    QVERIFY2(problems.isEmpty(), qPrintable(problems.join(u'\n')));
    // This searches the entire file, so an unfinished entry fails the test even if no source uses
    // it any more. lupdate marks new messages this way, so they fail until their forms are filled
    // in.
    QVERIFY2(!englishText.contains(u"type=\"unfinished\""_s),
             "translations/quillo_en.ts has unfinished plural forms");
    QVERIFY2(!englishText.contains(u"<numerusform></numerusform>"_s),
             "translations/quillo_en.ts has empty plural forms");
}

void TestTranslations::englishPluralsAreInstalledByThemselves_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("expected");
    // The rows call the program's functions right here, so the English forms must already be
    // installed while the data is built, before the test function itself runs.
    QTest::newRow("one label") << LabelSheet::previewSummary(1, 30) << u"1 label · 1 sheet"_s;
    // Zero takes the plural form in English, and the summary still counts one sheet.
    QTest::newRow("no label") << LabelSheet::previewSummary(0, 30) << u"0 labels · 1 sheet"_s;
    // With 30 labels to a sheet, the 31st starts a second one, so both counts in the text are
    // plural.
    QTest::newRow("31 labels") << LabelSheet::previewSummary(31, 30) << u"31 labels · 2 sheets"_s;
    // One file with one contact that has a name but no address gives a singular and a zero count
    // in the same summary.
    LoadedFile one{{u"/tmp/a.vcf"_s}, {ContactRecord::build({.first = u"Ada"_s}, {}, {}, {})}};
    QTest::newRow("one contact") << one.summary() << u"1 contact · 0 with an address"_s;
    LoadedFile two{{u"/tmp/a.vcf"_s, u"/tmp/b.csv"_s}, {}};
    QTest::newRow("two files") << two.title() << u"2 files"_s;
    QTest::newRow("sheet detail")
        << LabelTemplate::named(u"8662"_s).detail(LabelTemplate::Unit::Inches)
        << u"1⅓\" × 4\" · 14 per sheet"_s;
}

void TestTranslations::englishPluralsAreInstalledByThemselves()
{
    // No test code installed a translator: linking the libraries was enough.
    QFETCH(QString, text);
    QFETCH(QString, expected);
    QCOMPARE(text, expected);
}

void TestTranslations::windowShowsOnlyTranslatedTexts()
{
    QVERIFY2(m_problem.isEmpty(), qPrintable(m_problem));
    const QString qm = pseudoTranslation(m_messages, m_dir.path());
    QVERIFY2(!qm.isEmpty(), "lrelease could not compile the pseudo-translation");
    QTranslator pseudo;
    QVERIFY(pseudo.load(qm));
    // The translator goes in before the model and window exist, because tr() looks a text up at
    // the moment it is called. Qt searches the translator installed last first, so the marked
    // forms win over the English plurals.
    QVERIFY(QCoreApplication::installTranslator(&pseudo));
    // A failing check returns early, so the removal sits in a guard. It is declared after the
    // translator and before the window, so it runs once the window is gone and while the
    // translator still exists.
    const auto removeTranslator = qScopeGuard([&] { QCoreApplication::removeTranslator(&pseudo); });

    // The fullest window: contacts loaded, one repeated, a saved file, a design with a picture,
    // an error on show.
    FakeDialogService dialogs;
    AppModel model(AppModel::Options{m_dir.filePath(u"settings.ini"_s), u"US"_s});
    // The dialog service is declared before the model and so outlives it, even when a check
    // returns before the model is detached at the end.
    model.setDialogService(&dialogs);
    MainWindow window(model, [] { return 0.0; });
    window.show();
    model.open({QStringLiteral(QUILLO_TEST_DATA "/ui/contacts-31.csv")});
    // Loading goes on while the event loop runs, so the test polls for up to 15 seconds. The
    // records are read through model.file() further down, which needs a value there.
    QTRY_VERIFY_WITH_TIMEOUT(model.file().has_value() && !model.isLoading(), 15000);
    model.setRepeatOne(true);
    QTRY_VERIFY_WITH_TIMEOUT(model.previewPDF().has_value() && !model.isPreviewPending(), 15000);
    const QString saved = m_dir.filePath(u"Family – Avery 5160.pdf"_s);
    model.setSaved(saved);
    const QString picture = m_dir.filePath(u"picture.png"_s);
    QVERIFY(TestFiles::writeFile(picture, TestFiles::png(40, 20)));
    model.setImage(picture);
    model.saveDesign(u"Kitchen"_s);
    LabelStyle edited = model.style();
    edited.autoSize = false;
    model.setStyle(edited);
    window.content()->designPanel()->designsMenu()->rebuild();
    // The test never creates Photo.jpg. Opening it is meant to bring up the alert, whose texts are
    // then examined with the rest.
    model.open({m_dir.filePath(u"Photo.jpg"_s)});
    QTRY_VERIFY(window.alert() != nullptr);

    // Texts that are the user's data, not the program's: shown as they are in any language.
    QSet<QString> data{Text::fileName(saved), u"contacts-31.csv"_s, u"Kitchen"_s};
    for (const ContactRecord &record : model.file()->records)
        data.insert(record.displayName());
    for (const QString &family : DesignPanel::families())
        data.insert(family);
    for (const QString &field : LabelLayout::fields())
        data.insert(field);

    QStringList unmarked;
    // findChildren() descends through the whole tree, hidden widgets included, but leaves out the
    // window itself, which is therefore added in front.
    QList<QWidget *> widgets = window.findChildren<QWidget *>();
    widgets.prepend(&window);
    static const QRegularExpression letter(u"\\p{L}"_s);
    for (const QWidget *widget : std::as_const(widgets)) {
        for (const auto &[what, text] : shownTexts(widget)) {
            // One mark anywhere is enough, so "⟦Open⟧ 3" passes. User data is excused only when it
            // is the entire text: "Kitchen" passes, but an unmarked sentence containing it does
            // not. Texts without a letter, such as "100 %", have nothing to translate.
            if (text.contains(u'⟦') || data.contains(text) || !letter.match(text).hasMatch())
                continue;
            unmarked.append(what + u": "_s + text);
        }
    }
    // Many widgets of one class can show the same text, and their entries are then identical, so
    // each is reported once.
    unmarked.removeDuplicates();
    for (const QString &text : std::as_const(unmarked))
        qWarning("%s", qPrintable(text));
    QVERIFY2(unmarked.isEmpty(), "The window shows texts of its own without translation (above)");
    // The alert is closed before the window and model are torn down.
    if (window.alert())
        window.alert()->done(0);
    model.setDialogService(nullptr);
}

// The macro supplies main() with the application object that widgets require. The moc file is
// included below because the Q_OBJECT class is declared in this .cpp file rather than in a header.
QTEST_MAIN(TestTranslations)
#include "tst_translations.moc"
