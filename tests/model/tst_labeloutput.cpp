// SPDX-License-Identifier: MIT
// Printing and saving label sheets through a scripted dialog service: what the print job
// holds, what the save dialog proposes, what is written for PDF and Word, and what a
// cancelled dialog or a failed write leaves behind.
#include "model/AppModel.h"

#include "FakeDialogService.h"
#include "FileSizeLimit.h"
#include "ModelTestSupport.h"
#include "TestFiles.h"
#include "export/StoredEntries.h"
#include "labels/LabelDocx.h"
#include "labels/LabelPDF.h"

#include <QBuffer>
#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <QThreadPool>

#include <memory>

using namespace Qt::StringLiterals;
using ModelTest::person;
using TestFiles::readFile;
using TestFiles::writeFile;

namespace {

// Runs an AppModel against a FakeDialogService that returns scripted answers and records each
// request, then checks the recorded jobs, the files written and the model's error and saved
// values. init() gives each test a new folder and a reset fake, and makeModel() builds a model on
// both. Answers have to be scripted before the print or save call that uses them. Files the model
// writes are compared with sheets rendered directly by LabelPDF and LabelDocx from the same
// labels, template and style.
const QString noAddress = u"None of these contacts have a mailing address."_s;

// Three contacts with ids 0 to 2. Carl has no address, so a plain sheet gets two labels out of
// three contacts, and tests can tell a skipped contact from a printed one.
QList<ContactRecord> records()
{
    return {person(0, u"Ada"_s, u"Byron"_s, u"1 Main St"_s, u"Springfield"_s, u"01234"_s),
            person(1, u"Carl"_s, u"Dunn"_s),
            person(2, u"Eve"_s, u"Fox"_s, u"7 Elm St"_s, u"Shelbyville"_s, u"04567"_s)};
}

// Encodes a small image in memory. Its sides differ, 40 by 20, so a check of the decoded size
// would also notice swapped dimensions.
QByteArray smallPNG()
{
    QImage image(40, 20, QImage::Format_ARGB32);
    image.fill(Qt::darkBlue);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

// A PDF without its creation time, the one part that differs between two renderings.
QByteArray withoutDate(QByteArray pdf)
{
    // The match ends at the first closing parenthesis, so only the date entry goes and the bytes
    // around it still count in a comparison.
    static const QRegularExpression date(u"/CreationDate \\(D:[^)]*\\)"_s);
    // Latin-1 maps each byte to one character and back, so binary streams in the PDF survive the
    // round trip. Decoding as UTF-8 would replace invalid sequences and could hide differences.
    return QString::fromLatin1(pdf).remove(date).toLatin1();
}

// The files in `folder` apart from the model's settings: sheets and any temporary file.
QStringList sheetFiles(const QString &folder)
{
    // Hidden files are listed too, so a leftover temporary file with a leading dot would show up.
    QStringList files = QDir(folder).entryList(QDir::Files | QDir::Hidden);
    files.removeAll(u"settings.ini"_s);
    return files;
}

} // namespace

// Qt Test runs the private slots as tests, except init() and cleanup(), which surround each run,
// and the slots ending in _data, which supply the rows for the test of the same name.
class TestLabelOutput : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void nothingWithoutContacts();
    void noLabelsIsReported_data();
    void noLabelsIsReported();

    void printJobHoldsTheSheet();
    void startAndCopiesReachEveryOutput();
    void printOutcomes_data();
    void printOutcomes();
    void printRepeatsOneContactOnAReturnAddressSheet();

    void saveDialogProposesTheSheet_data();
    void saveDialogProposesTheSheet();
    void extensionFollowsTheFormat_data();
    void extensionFollowsTheFormat();

    void savesPDFWithoutOutlines();
    void savesWord();
    void cancelledSaveDoesNothing();
    void failedSaveKeepsTheEarlierFile_data();
    void failedSaveKeepsTheEarlierFile();

private:
    // An empty source gives a model with no file loaded; contacts is then ignored.
    std::unique_ptr<AppModel> makeModel(const QString &source = u"/tmp/Family.vcf"_s,
                                        const QList<ContactRecord> &contacts = records());

    // Holds the settings file as well as the saved sheets, which is why sheetFiles() has to filter
    // its listing.
    std::unique_ptr<QTemporaryDir> m_dir;
    // Models keep a pointer to this member, so it has to outlive them. They are locals of the test
    // functions, so it does.
    FakeDialogService m_dialogs;
};

void TestLabelOutput::init()
{
    // Assigning a new folder destroys the one from the previous test, and QTemporaryDir removes
    // its contents with it.
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
    // Drops scripted answers and recorded requests left by the previous run. Checks such as "one
    // print job" count from zero because of this.
    m_dialogs = FakeDialogService();
}

void TestLabelOutput::cleanup()
{
    // Let preview renders finish before their model goes.
    QThreadPool::globalInstance()->waitForDone();
}

std::unique_ptr<AppModel> TestLabelOutput::makeModel(const QString &source,
                                                     const QList<ContactRecord> &contacts)
{
    // The settings path lies in the temporary folder, so stored choices don't pass from one test
    // to the next.
    auto model = std::make_unique<AppModel>(
        AppModel::Options{m_dir->filePath(u"settings.ini"_s), u"US"_s});
    model->setDialogService(&m_dialogs);
    if (!source.isEmpty())
        model->setFile(ModelTest::loaded(contacts, source));
    return model;
}

void TestLabelOutput::nothingWithoutContacts()
{
    // The empty source skips setFile(), so the model has no contacts at all.
    auto model = makeModel(QString());
    model->printLabels();
    model->saveLabelSheet();
    QCOMPARE(m_dialogs.printJobs.size(), 0);
    QCOMPARE(m_dialogs.saveRequests.size(), 0);
    // No contacts is a silent no-op, unlike contacts that yield no labels, which
    // noLabelsIsReported() expects to set a message.
    QCOMPARE(model->errorMessage(), std::nullopt);
}

void TestLabelOutput::noLabelsIsReported_data()
{
    QTest::addColumn<QList<ContactRecord>>("contacts");
    QTest::addColumn<QString>("layout");

    QTest::newRow("no addresses") << QList<ContactRecord>{person(0, u"Carl"_s, u"Dunn"_s)}
                                  << u"{Name on Label}\n{Full Address}"_s;
    // Addressed, but the layout resolves to nothing for them.
    QTest::newRow("empty labels") << records() << u"{Organization}"_s;
}

void TestLabelOutput::noLabelsIsReported()
{
    QFETCH(QList<ContactRecord>, contacts);
    QFETCH(QString, layout);
    auto model = makeModel(u"/tmp/Family.vcf"_s, contacts);
    LabelStyle style = model->style();
    style.layout = layout;
    model->setStyle(style);

    model->printLabels();
    QCOMPARE(model->errorMessage(), noAddress);
    // Cleared so that the second check proves saveLabelSheet() sets the message itself and doesn't
    // just find the one from printing.
    model->setErrorMessage(std::nullopt);
    model->saveLabelSheet();
    QCOMPARE(model->errorMessage(), noAddress);
    // The labels are checked before a dialog opens: the user gets the message, not a dialog for an
    // empty sheet.
    QCOMPARE(m_dialogs.printJobs.size(), 0);
    QCOMPARE(m_dialogs.saveRequests.size(), 0);
}

void TestLabelOutput::printJobHoldsTheSheet()
{
    auto model = makeModel(u"/home/me/Friends.vcf"_s);
    LabelStyle style = model->style();
    style.imagePNG = smallPNG();
    style.boldFirstLine = true;
    model->setStyle(style);
    m_dialogs.printAnswers = {PrintOutcome::Printed};
    model->printLabels();

    QCOMPARE(m_dialogs.printJobs.size(), 1);
    const PrintJob &job = m_dialogs.printJobs.constFirst();
    QCOMPARE(job.labels, model->labelContents());
    QCOMPARE(job.labels.size(), 2); // Carl has no address
    // No template was chosen here, so this also pins 5160 as the default.
    QCOMPARE(job.labelTemplate.id, u"5160"_s);
    QVERIFY(job.style == model->style());
    // Has to come before the next line, which dereferences the image; a failed QVERIFY leaves the
    // function.
    QVERIFY(job.image);
    QCOMPARE(job.image->image.size(), QSize(40, 20));
    // The title takes the file's base name, without folder or extension, then the sheet's name.
    QCOMPARE(job.title, u"Friends \u2013 Avery 5160"_s);
    QCOMPARE(model->errorMessage(), std::nullopt);
}

// The start on a used sheet and the copies go to the printer, the saved PDF and the Word
// file alike.
void TestLabelOutput::startAndCopiesReachEveryOutput()
{
    auto model = makeModel();
    model->setTemplateID(u"L7160"_s); // A4, by a product number
    QCOMPARE(model->templateID(), u"7160"_s);
    // Start labels count from 1 while slots count from 0, so label 20 becomes slot 19 in the print
    // job and in the rendered files below.
    model->setStartLabel(20);
    model->setCopies(2);
    const QList<QStringList> labels = model->labelContents();
    // Two addressed contacts times two copies. The copies of one contact sit next to each other,
    // as the next check shows.
    QCOMPARE(labels.size(), 4);
    QCOMPARE(labels.at(0), labels.at(1));

    m_dialogs.printAnswers = {PrintOutcome::Printed};
    model->printLabels();
    QCOMPARE(m_dialogs.printJobs.size(), 1);
    QCOMPARE(m_dialogs.printJobs.constFirst().firstSlot, qint64(19));
    QCOMPARE(m_dialogs.printJobs.constFirst().labels, labels);
    QCOMPARE(m_dialogs.printJobs.constFirst().labelTemplate.id, u"7160"_s);

    const QString pdf = m_dir->filePath(u"sheet.pdf"_s);
    const QString docx = m_dir->filePath(u"sheet.docx"_s);
    // Used in order: the first save gets the PDF answer, the second the Word one.
    m_dialogs.saveAnswers = {SaveDialogResult{pdf, FileType::PDF},
                             SaveDialogResult{docx, FileType::WordDocument}};
    model->saveLabelSheet();
    model->saveLabelSheet();
    const LabelTemplate t = model->labelTemplate();
    QCOMPARE(withoutDate(readFile(pdf)),
             withoutDate(LabelPDF::make(labels, t, model->style(), model->labelImage(), false, 19)));
    // With 21 labels on a 7160 sheet, the four labels take slots 19 and 20 of the first page and
    // spill two onto a second.
    QCOMPARE(ModelTest::pageCount(readFile(pdf)), 2);
    QCOMPARE(storedPart(readFile(docx), u"word/document.xml"_s),
             storedPart(LabelDocx::make(labels, t, model->style(), model->labelImage(), 19),
                        u"word/document.xml"_s));
}

void TestLabelOutput::printOutcomes_data()
{
    QTest::addColumn<PrintOutcome>("outcome");
    QTest::addColumn<QString>("message"); // "" for none

    QTest::newRow("printed") << PrintOutcome::Printed << QString();
    QTest::newRow("cancelled") << PrintOutcome::Cancelled << QString();
    // Only a failure is reported. Cancelling is the user's own choice and leaves no message.
    QTest::newRow("failed") << PrintOutcome::Failed << u"Couldn\u2019t start printing."_s;
}

void TestLabelOutput::printOutcomes()
{
    QFETCH(PrintOutcome, outcome);
    QFETCH(QString, message);
    auto model = makeModel();
    m_dialogs.printAnswers = {outcome};
    model->printLabels();
    // The data column is a plain QString, so an empty one is turned into "no error" for comparison
    // with the model's optional.
    QCOMPARE(model->errorMessage(),
             message.isEmpty() ? std::nullopt : std::optional<QString>(message));
    // Even a successful print leaves this unset: it records the path of a saved file.
    QCOMPARE(model->saved(), std::nullopt);
}

void TestLabelOutput::printRepeatsOneContactOnAReturnAddressSheet()
{
    auto model = makeModel(u"/tmp/Club.csv"_s);
    model->setTemplateID(u"5167"_s);
    // Choosing the 5167 sheet turned repeating on; the test never sets it.
    QVERIFY(model->repeatOne());
    // Id 2 is Eve in records().
    model->setRepeatContactID(2);
    m_dialogs.printAnswers = {PrintOutcome::Printed};
    model->printLabels();

    const PrintJob &job = m_dialogs.printJobs.constFirst();
    QCOMPARE(job.labels.size(), 80);
    QCOMPARE(job.labels.constFirst().constFirst(), u"Eve Fox"_s);
    // Counts the labels equal to the first, so all 80 have to be the same and not just the first
    // one right.
    QCOMPARE(job.labels.count(job.labels.constFirst()), 80);
    QCOMPARE(job.title, u"Club \u2013 Avery 5167"_s);
}

void TestLabelOutput::saveDialogProposesTheSheet_data()
{
    QTest::addColumn<QString>("source");
    QTest::addColumn<QString>("templateID");
    QTest::addColumn<QString>("directory");
    QTest::addColumn<QString>("proposedName");

    QTest::newRow("vCard, 8662") << u"/tmp/Family.vcf"_s << u"8662"_s << u"/tmp"_s
                                 << u"Family \u2013 Avery 8662.pdf"_s;
    QTest::newRow("only the last extension goes")
        << u"/data/lists/Club.2024.csv"_s << u"5160"_s << u"/data/lists"_s
        << u"Club.2024 \u2013 Avery 5160.pdf"_s;
    // Only .csv is removed, and the .pdf inside the name is neither stripped nor taken for the
    // final suffix: "Scan.pdf" + " – Avery 5167" + ".pdf".
    QTest::newRow("name ending in .pdf before the extension")
        << u"/data/Scan.pdf.csv"_s << u"5167"_s << u"/data"_s
        << u"Scan.pdf \u2013 Avery 5167.pdf"_s;
}

void TestLabelOutput::saveDialogProposesTheSheet()
{
    QFETCH(QString, source);
    QFETCH(QString, templateID);
    QFETCH(QString, directory);
    QFETCH(QString, proposedName);

    auto model = makeModel(source);
    model->setTemplateID(templateID);
    // No answer is scripted, so the dialog counts as cancelled, but the request is still recorded
    // for the checks below.
    model->saveLabelSheet();
    QCOMPARE(m_dialogs.saveRequests.size(), 1);
    const SaveDialogRequest &request = m_dialogs.saveRequests.constFirst();
    QCOMPARE(request.title, u"Save Label Sheet"_s);
    // The parentheses around the list keep the macro from splitting it at the comma.
    QCOMPARE(request.types, (QList<FileType>{FileType::PDF, FileType::WordDocument}));
    // An index into the types above, so PDF is offered first.
    QCOMPARE(request.initialType, qsizetype(0));
    QCOMPARE(request.directory, directory);
    QCOMPARE(request.proposedName, proposedName);
    QVERIFY(request.canCreateFolders);
    QVERIFY(!request.extensionHidden);
    QCOMPARE(request.prompt, QString());
}

void TestLabelOutput::extensionFollowsTheFormat_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<FileType>("type");
    QTest::addColumn<QString>("expected");

    const QString family = u"Family \u2013 Avery 8662"_s;
    QTest::newRow("PDF to Word") << family + u".pdf"_s << FileType::WordDocument
                                 << family + u".docx"_s;
    QTest::newRow("Word back to PDF") << family + u".docx"_s << FileType::PDF
                                      << family + u".pdf"_s;
    QTest::newRow("capitals") << u"labels.PDF"_s << FileType::WordDocument << u"labels.docx"_s;
    // Only the suffixes of the two sheet formats are replaced. An unrelated one is treated as part
    // of the name, and the new suffix is appended.
    QTest::newRow("other extension kept") << u"labels.txt"_s << FileType::WordDocument
                                          << u"labels.txt.docx"_s;
    // Just the last suffix is exchanged: .pdf gives way to .docx, and the .docx before it stays.
    QTest::newRow("one suffix only") << u"labels.docx.pdf"_s << FileType::WordDocument
                                     << u"labels.docx.docx"_s;
    QTest::newRow("no extension") << u"labels"_s << FileType::PDF << u"labels.pdf"_s;
    QTest::newRow("just the suffix") << u".pdf"_s << FileType::WordDocument << u".docx"_s;
}

void TestLabelOutput::extensionFollowsTheFormat()
{
    QFETCH(QString, name);
    QFETCH(FileType, type);
    QFETCH(QString, expected);
    QCOMPARE(nameWithExtension(name, type), expected);
}

void TestLabelOutput::savesPDFWithoutOutlines()
{
    auto model = makeModel();
    LabelStyle style = model->style();
    style.imagePNG = smallPNG();
    model->setStyle(style);
    const QString path = m_dir->filePath(u"Family \u2013 Avery 5160.pdf"_s);
    m_dialogs.saveAnswers = {SaveDialogResult{path, FileType::PDF}};
    model->saveLabelSheet();

    QCOMPARE(model->errorMessage(), std::nullopt);
    QCOMPARE(model->saved(), path);
    const QByteArray written = readFile(path);
    const QList<QStringList> labels = model->labelContents();
    const QByteArray plain =
        LabelPDF::make(labels, model->labelTemplate(), model->style(), model->labelImage(), false);
    // Rendered as a counter-check. If outlines made no difference to the bytes, matching the plain
    // rendering would prove nothing about their absence.
    const QByteArray outlined =
        LabelPDF::make(labels, model->labelTemplate(), model->style(), model->labelImage(), true);
    QVERIFY(written.startsWith("%PDF-"));
    QCOMPARE(withoutDate(written), withoutDate(plain));
    QVERIFY(withoutDate(written) != withoutDate(outlined));
}

void TestLabelOutput::savesWord()
{
    auto model = makeModel();
    const QString path = m_dir->filePath(u"Family \u2013 Avery 5160.docx"_s);
    m_dialogs.saveAnswers = {SaveDialogResult{path, FileType::WordDocument}};
    model->saveLabelSheet();

    QCOMPARE(model->errorMessage(), std::nullopt);
    QCOMPARE(model->saved(), path);
    const QByteArray written = readFile(path);
    // The signature that opens a ZIP archive, the container of a .docx file.
    QVERIFY(written.startsWith("PK\x03\x04"));
    QVERIFY(written.contains("word/document.xml"));
    // The archive is stored, not compressed: the label texts are readable in it.
    QVERIFY(written.contains("Ada Byron"));
    QVERIFY(written.contains("Eve Fox"));
    QVERIFY(!written.contains("Carl Dunn"));
}

void TestLabelOutput::cancelledSaveDoesNothing()
{
    auto model = makeModel();
    // An earlier path is set so that a cancelled save that cleared or replaced it would be
    // noticed.
    model->setSaved(u"/tmp/earlier.pdf"_s);
    model->saveLabelSheet(); // no answer: cancelled
    // An answer with an empty path has to count as cancelled too.
    m_dialogs.saveAnswers = {SaveDialogResult{QString(), FileType::PDF}};
    model->saveLabelSheet();
    QCOMPARE(m_dialogs.saveRequests.size(), 2);
    QCOMPARE(model->saved(), u"/tmp/earlier.pdf"_s);
    QCOMPARE(model->errorMessage(), std::nullopt);
    QCOMPARE(sheetFiles(m_dir->path()), QStringList());
}

void TestLabelOutput::failedSaveKeepsTheEarlierFile_data()
{
    QTest::addColumn<FileType>("type");
    QTest::addColumn<QString>("fileName");

    QTest::newRow("PDF") << FileType::PDF << u"Family \u2013 Avery 5160.pdf"_s;
    QTest::newRow("Word") << FileType::WordDocument << u"Family \u2013 Avery 5160.docx"_s;
}

void TestLabelOutput::failedSaveKeepsTheEarlierFile()
{
    QFETCH(FileType, type);
    QFETCH(QString, fileName);
    auto model = makeModel();
    const QString path = m_dir->filePath(fileName);
    // Stands in the place the save will target, so the test can see whether a failed write damages
    // it.
    QVERIFY(writeFile(path, "the sheet saved last week"));
    // Differs from the target path, so a failed save that still recorded its path would show.
    model->setSaved(u"/tmp/other.pdf"_s);

    m_dialogs.saveAnswers = {SaveDialogResult{path, type}};
    {
        // Writing stops after 100 bytes.
        FileSizeLimit limit(100);
        // Without an active limit the save would succeed, so the test stops here instead of going
        // on with a false premise.
        QVERIFY(limit.isActive());
        model->saveLabelSheet();
    }
    // Names the file without its folder, so the same text fits the second failure below.
    const QString message = u"Couldn\u2019t save \u201C"_s + fileName + u"\u201D."_s;
    QCOMPARE(model->errorMessage(), message);
    QCOMPARE(readFile(path), QByteArray("the sheet saved last week"));
    QCOMPARE(model->saved(), u"/tmp/other.pdf"_s);
    // Only the earlier file is left: the failed write cleaned up its temporary data.
    QCOMPARE(sheetFiles(m_dir->path()), QStringList{fileName});

    // A folder that does not exist.
    model->setErrorMessage(std::nullopt);
    // The parent folder "gone" is never created, so this save fails for a different reason than
    // the size limit, with the same result expected.
    m_dialogs.saveAnswers = {SaveDialogResult{m_dir->filePath(u"gone/"_s + fileName), type}};
    model->saveLabelSheet();
    QCOMPARE(model->errorMessage(), message);
    QCOMPARE(model->saved(), u"/tmp/other.pdf"_s);
}

// Supplies main() with an application object. The moc include that follows is needed because the
// Q_OBJECT class is defined in a .cpp file.
QTEST_MAIN(TestLabelOutput)
#include "tst_labeloutput.moc"
