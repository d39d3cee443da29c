// SPDX-License-Identifier: MIT
// The desktop side of the window: which office application a saved file is offered to and the
// button's title, the web addresses, the model's dialogs' name filters and file names. (The
// hand-over of files from a second launch is tst_singleinstance.)
#include "ui/WidgetDialogs.h"
#include "ui/Workspace.h"

#include "ModelTestSupport.h"
#include "TestFiles.h"

#include <QDir>
#include <QTemporaryDir>
#include <QTest>

using namespace Qt::StringLiterals;

class TestDesktop : public QObject
{
    Q_OBJECT

private slots:
    void openTitle_data();
    void openTitle();
    void addresses();
    void nameFilters();
    void savedPathTakesTheChosenExtension_data();
    void savedPathTakesTheChosenExtension();
};

void TestDesktop::openTitle_data()
{
    QTest::addColumn<QStringList>("installed");
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("title");
    const QStringList both{u"libreoffice-writer.desktop"_s, u"libreoffice-calc.desktop"_s};
    QTest::newRow("docx with Writer") << both << u"Family.docx"_s << u"Open in LibreOffice Writer"_s;
    QTest::newRow("DOCX in capitals") << both << u"Family.DOCX"_s << u"Open in LibreOffice Writer"_s;
    QTest::newRow("xlsx with Calc") << both << u"Family.xlsx"_s << u"Open in LibreOffice Calc"_s;
    QTest::newRow("pdf") << both << u"Family.pdf"_s << u"Open"_s;
    QTest::newRow("docx without Writer") << QStringList{u"libreoffice-calc.desktop"_s} << u"Family.docx"_s
                                         << u"Open"_s;
    QTest::newRow("xlsx without office") << QStringList() << u"Family.xlsx"_s << u"Open"_s;
}

void TestDesktop::openTitle()
{
    QFETCH(QStringList, installed);
    QFETCH(QString, file);
    QFETCH(QString, title);
    QTemporaryDir data;
    QVERIFY(QDir(data.path()).mkpath(u"applications"_s));
    for (const QString &entry : installed)
        QVERIFY(TestFiles::writeFile(data.filePath(u"applications/"_s + entry),
                                     "[Desktop Entry]\nType=Application\nExec=soffice %U\n"));
    const QStringList dirs{data.path()};
    QCOMPARE(Workspace::openTitle(u"/tmp/"_s + file, dirs), title);
    QCOMPARE(Workspace::officeApp(u"/tmp/"_s + file, dirs).has_value(), title != u"Open"_s);
}

void TestDesktop::addresses()
{
    QVERIFY(Workspace::videoURL().isValid());
    QCOMPARE(Workspace::videoURL().path(), u"/mailing-label-video"_s);
    QCOMPARE(Workspace::videoURL().scheme(), u"https"_s);
    QCOMPARE(Workspace::releasesURL().host(), Workspace::videoURL().host());
}

void TestDesktop::nameFilters()
{
    QCOMPARE(WidgetDialogs::nameFilter(FileType::VCard), u"vCard (*.vcf *.vcard)"_s);
    // The patterns say the extension once: "Word Document (*.docx)", not "(.docx) (*.docx)".
    QCOMPARE(WidgetDialogs::nameFilter(FileType::WordDocument), u"Word Document (*.docx)"_s);
    QCOMPARE(WidgetDialogs::nameFilter(FileType::PDF), u"PDF (*.pdf)"_s);
    OpenDialogRequest request;
    request.types = {FileType::VCard, FileType::CommaSeparated};
    QCOMPARE(WidgetDialogs::openFilters(request),
             (QStringList{u"All readable files (*.vcf *.vcard *.csv)"_s, u"vCard (*.vcf *.vcard)"_s,
                          u"Comma-separated text (*.csv)"_s}));
    request.types = {FileType::Design};
    QCOMPARE(WidgetDialogs::openFilters(request), QStringList{u"Quillo design (*.quillo)"_s});
}

void TestDesktop::savedPathTakesTheChosenExtension_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<int>("type");
    QTest::addColumn<QString>("expected");
    QTest::newRow("already right") << u"/x/Family.pdf"_s << int(FileType::PDF) << u"/x/Family.pdf"_s;
    QTest::newRow("capitals kept") << u"/x/Family.PDF"_s << int(FileType::PDF) << u"/x/Family.PDF"_s;
    QTest::newRow("bare name") << u"/x/Family"_s << int(FileType::WordDocument) << u"/x/Family.docx"_s;
    QTest::newRow("other format's extension") << u"/x/Family.pdf"_s << int(FileType::WordDocument)
                                              << u"/x/Family.docx"_s;
    QTest::newRow("foreign extension kept") << u"/x/Family.txt"_s << int(FileType::PDF)
                                            << u"/x/Family.txt.pdf"_s;
}

void TestDesktop::savedPathTakesTheChosenExtension()
{
    QFETCH(QString, path);
    QFETCH(int, type);
    QFETCH(QString, expected);
    QCOMPARE(WidgetDialogs::pathWithExtension(path, FileType(type)), expected);
}

QTEST_MAIN(TestDesktop)
#include "tst_desktop.moc"
