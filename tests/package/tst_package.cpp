// SPDX-License-Identifier: MIT
// The Debian package, made from this build folder by cpack: which files it holds and how, its
// control fields, and that what it installs holds up: the desktop entry and the AppStream file
// validate and agree with each other, the icons have their sizes, the manual pages format
// without warnings and name every command and option, the bash completion completes, and the
// packaged programs run.
#include "cli/CliRun.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMap>
#include <QRegularExpression>
#include <QSet>
#include <QTemporaryDir>
#include <QTest>
#include <QXmlStreamReader>

using namespace Qt::StringLiterals;

namespace {

// Part of the names of the desktop entry, the AppStream file and the application icons, and also
// the value expected for their id and Icon entries.
const QString appId = u"io.github.quillo.Quillo"_s;
// Comes from the build as a string literal, so the expected version follows the project's and
// needs no change here at a release.
const QString version = QStringLiteral(QUILLO_VERSION);
// Feeds both the list of expected files and the rows of icons(), so a size added here is looked
// for in the package and its picture examined.
const QList<int> iconSizes{16, 22, 24, 32, 48, 64, 128, 256, 512};

struct PackagedFile
{
    QString path; // as dpkg-deb lists it, "./usr/…"
    // Entries that give only a path keep false and are expected with mode -rw-r--r--.
    bool executable = false;
};

// Every file the package holds; anything else in it is a mistake (a static library, a header,
// a test program that gained an install rule).
QList<PackagedFile> expectedFiles()
{
    QList<PackagedFile> files{
        {u"./usr/bin/quillo"_s, true},
        {u"./usr/bin/quillo-cli"_s, true},
        {u"./usr/share/applications/"_s + appId + u".desktop"_s},
        {u"./usr/share/metainfo/"_s + appId + u".metainfo.xml"_s},
        {u"./usr/share/mime/packages/quillo.xml"_s},
        {u"./usr/share/icons/hicolor/scalable/apps/"_s + appId + u".svg"_s},
        {u"./usr/share/icons/hicolor/scalable/mimetypes/application-x-quillo-design.svg"_s},
        {u"./usr/share/man/man1/quillo.1.gz"_s},
        {u"./usr/share/man/man1/quillo-cli.1.gz"_s},
        {u"./usr/share/bash-completion/completions/quillo-cli"_s},
        {u"./usr/share/doc/quillo/copyright"_s},
        {u"./usr/share/doc/quillo/changelog.gz"_s},
    };
    // One arg() call fills both places of %1, so 48 gives "48x48".
    for (int size : iconSizes)
        files.append({u"./usr/share/icons/hicolor/%1x%1/apps/"_s.arg(size) + appId + u".png"_s});
    return files;
}

// What dpkg-deb lists about one entry, kept as text because the tests compare it letter for
// letter.
struct ListedEntry
{
    QString mode;  // "-rwxr-xr-x"
    QString owner; // "root/root"
};

// A file that can't be opened gives the same empty result as an empty file. For XML the reader
// then reports an error, so a missing file still fails the test that reads it.
QByteArray readAll(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The options a usage text names ("-o", "--region") and the commands of its "quillo-cli NAME"
// lines.
QStringList optionsIn(const QString &text)
{
    // The look-behind refuses a hyphen inside a word, so "quillo-cli" doesn't yield "-cli", and
    // "--include-without-address" is taken whole. A letter must follow the hyphens, so a bare "--"
    // is no option. Only lower-case names are recognised.
    static const QRegularExpression option(u"(?<![\\w-])(--?[a-z][a-z-]*)"_s);
    QStringList found;
    for (const QRegularExpressionMatch &match : option.globalMatch(text))
        found.append(match.captured(1));
    found.removeDuplicates();
    return found;
}

QStringList commandsIn(const QString &usage)
{
    // Multiline mode lets ^ match at each line, and the "usage:" of the first line is optional.
    // "usage: quillo-cli table FILE" gives "table", while "quillo-cli --help" gives nothing,
    // because a letter must follow the space.
    static const QRegularExpression command(u"^(?:usage:)?\\s*quillo-cli ([a-z]+)"_s,
                                            QRegularExpression::MultilineOption);
    QStringList found;
    for (const QRegularExpressionMatch &match : command.globalMatch(usage))
        found.append(match.captured(1));
    found.removeDuplicates();
    return found;
}

// A key of a desktop entry's main group. (QSettings cannot read these: ';' separates list items
// here but starts a comment in an INI file.)
QString desktopEntryValue(const QString &path, const QString &key)
{
    // Keys count only between the "[Desktop Entry]" line and the next group, since other groups
    // may use the same key names.
    bool inMainGroup = false;
    // The '=' belongs to the match, so "Comment" finds "Comment=" but not "Comment[de]=". A
    // translated text is asked for with the key "Comment[de]". The first match wins.
    for (const QString &line : QString::fromUtf8(readAll(path)).split(u'\n')) {
        if (line.startsWith(u'['))
            inMainGroup = line == u"[Desktop Entry]";
        else if (inMainGroup && line.startsWith(key + u'='))
            return line.mid(key.size() + 1);
    }
    // A missing key looks the same to the callers as one with an empty value.
    return {};
}

QStringList desktopEntryList(const QString &path, const QString &key)
{
    // Such lists usually end in ';', which would otherwise add an empty last item.
    return desktopEntryValue(path, key).split(u';', Qt::SkipEmptyParts);
}

// Treats '-' as part of a word, which \b would not: "-o" is not found inside "--only", nor
// "--match" inside a longer option that starts with it. The word is escaped so that it is matched
// literally.
bool containsWord(const QString &text, const QString &word)
{
    return text.contains(QRegularExpression(u"(?<![\\w-])"_s + QRegularExpression::escape(word)
                                            + u"(?![\\w-])"_s));
}

} // namespace

// initTestCase() makes the package once, records its listing and unpacks it; the other tests
// examine that one result. They therefore depend on it but hardly on each other, and when it fails
// Qt Test skips them all. Nothing is installed on the system: programs and files are taken from
// the unpacked copy.
class TestPackage : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void contents_data();
    void contents();
    void nothingElse();
    void controlFields_data();
    void controlFields();
    void desktopEntryValidates();
    void appStreamValidates();
    void appStreamAgreesWithThePackage();
    void metadataIsTranslated_data();
    void metadataIsTranslated();
    void changelogStartsWithThisVersion();
    void icons_data();
    void icons();
    void mimeType();
    void manPagesFormatCleanly_data();
    void manPagesFormatCleanly();
    void manPagesAndCompletionNameEveryCommandAndOption();
    void packagedProgramsRun();
    void packagedProgramsSpeakTheUserLanguage_data();
    void packagedProgramsSpeakTheUserLanguage();
    void bashCompletion_data();
    void bashCompletion();

private:
    // Leads into the unpacked package, not the system's own /usr. The path is given without a
    // leading slash, such as "bin/quillo".
    QString installed(const QString &path) const { return m_root + u"/usr/"_s + path; }
    // Besides returning the text, leaves the unpacked page in m_dir under its own name, where
    // manPagesFormatCleanly() reads it again.
    QString manText(const QString &page);
    QString runBashCompletion(const QStringList &words);

    // Holds the package, its unpacked copy and the helper files, and deletes them with the test
    // object.
    QTemporaryDir m_dir;
    QString m_deb;
    QString m_root;
    QString m_architecture;
    // Keyed by the path as dpkg-deb prints it, which is also the form expectedFiles() uses.
    // Folders are included and end in '/'.
    QMap<QString, ListedEntry> m_listing;
};

void TestPackage::initTestCase()
{
    QVERIFY(m_dir.isValid());
    // Debian's own name for the architecture, such as "amd64", which is part of the package's file
    // name and its control field.
    const Run architecture = runProgram(u"dpkg"_s, {u"--print-architecture"_s});
    QCOMPARE(architecture.exitCode, 0);
    m_architecture = QString::fromUtf8(architecture.out).trimmed();

    // cpack installs the build folder into a staging folder of its own and packs that; -B
    // keeps both out of the build folder.
    const QString out = m_dir.filePath(u"out"_s);
    const Run cpack = runProgram(QStringLiteral(QUILLO_CPACK),
                                 {u"-G"_s, u"DEB"_s, u"--config"_s,
                                  QStringLiteral(QUILLO_CPACK_CONFIG), u"-B"_s, out},
                                 600'000);
    QVERIFY2(cpack.exitCode == 0, cpack.out + cpack.err.toUtf8());
    // Built from the project's version and this machine's architecture, so a package named for
    // another version or architecture is not found. The failure message then shows what cpack did
    // write.
    m_deb = out + u"/quillo_%1_%2.deb"_s.arg(version, m_architecture);
    QVERIFY2(QFile::exists(m_deb), qPrintable(QDir(out).entryList().join(u' ')));

    const Run listing = runProgram(u"dpkg-deb"_s, {u"--contents"_s, m_deb});
    QCOMPARE(listing.exitCode, 0);
    for (const QString &line : QString::fromUtf8(listing.out).split(u'\n', Qt::SkipEmptyParts)) {
        // "-rw-r--r-- root/root      1234 2026-12-16 12:00 ./usr/share/…"
        const QStringList fields = line.split(u' ', Qt::SkipEmptyParts);
        // Mode, owner, size, date, time and path make six. A symbolic link adds "-> target" and a
        // path with a space adds a part, so either one stops the test here.
        QVERIFY2(fields.size() == 6, qPrintable(line));
        m_listing.insert(fields.at(5), {fields.at(0), fields.at(1)});
    }

    m_root = m_dir.filePath(u"root"_s);
    // Only unpacks the files; it needs no root rights and runs none of the package's scripts.
    const Run extract = runProgram(u"dpkg-deb"_s, {u"--extract"_s, m_deb, m_root});
    QVERIFY2(extract.exitCode == 0, qPrintable(extract.err));
}

void TestPackage::contents_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<bool>("executable");
    // mid(6) cuts off "./usr/", so "./usr/bin/quillo" becomes the row "bin/quillo".
    for (const PackagedFile &file : expectedFiles())
        QTest::newRow(qPrintable(file.path.mid(6))) << file.path << file.executable;
}

void TestPackage::contents()
{
    QFETCH(QString, path);
    QFETCH(bool, executable);
    // On failure prints every path in the package, which shows whether the file is missing or went
    // elsewhere.
    QVERIFY2(m_listing.contains(path), qPrintable(m_listing.keys().join(u'\n')));
    const ListedEntry entry = m_listing.value(path);
    QCOMPARE(entry.owner, u"root/root"_s);
    // The whole mode is compared, so a group-writable file or one with a set-user-ID bit fails
    // too.
    QCOMPARE(entry.mode, executable ? u"-rwxr-xr-x"_s : u"-rw-r--r--"_s);
}

// Only the expected files, only under /usr, folders readable by all and owned by root.
void TestPackage::nothingElse()
{
    QSet<QString> expected;
    for (const PackagedFile &file : expectedFiles())
        expected.insert(file.path);
    // contents() finds files that are missing; this loop finds files that are too many. Together
    // they hold the package to exactly the expected list.
    for (auto it = m_listing.cbegin(); it != m_listing.cend(); ++it) {
        const QString &path = it.key();
        // "./" is the archive's root entry; the listing gives folders a trailing slash, so
        // "./usr/" passes the second test.
        QVERIFY2(path == u"./" || path.startsWith(u"./usr/"), qPrintable(path));
        QVERIFY2(it->owner == u"root/root", qPrintable(path + u' ' + it->owner));
        // The first letter of the mode marks a folder. Folders are judged by their mode alone, as
        // expectedFiles() lists only files.
        if (it->mode.startsWith(u'd'))
            QVERIFY2(it->mode == u"drwxr-xr-x", qPrintable(path + u' ' + it->mode));
        else
            QVERIFY2(expected.contains(path), qPrintable(u"unexpected in the package: "_s + path));
    }
}

void TestPackage::controlFields_data()
{
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("pattern");

    QTest::newRow("package name") << u"Package"_s << u"^quillo$"_s;
    // Escaped, because a dot in the version would otherwise match any character.
    QTest::newRow("version from the project")
        << u"Version"_s << u"^"_s + QRegularExpression::escape(version) + u"$"_s;
    // The empty pattern stands for this machine's architecture, which controlFields() fills in.
    QTest::newRow("architecture") << u"Architecture"_s << QString();
    QTest::newRow("maintainer") << u"Maintainer"_s << u"^.+ <.+@.+>$"_s;
    QTest::newRow("section") << u"Section"_s << u"^utils$"_s;
    QTest::newRow("homepage") << u"Homepage"_s << u"^https://"_s;
    // The short description is the first line. In a control field, further lines start with a
    // space, hence the one after the line break.
    QTest::newRow("description") << u"Description"_s << u"^address labels from contact files\n Quillo turns contact lists"_s;
    // Worked out by dpkg-shlibdeps from the programs' libraries, with minimum versions.
    QTest::newRow("depends on the C library") << u"Depends"_s << u"(^|, )libc6 \\(>= "_s;
    // "(^|, )" ties the name to the start of an item in the list, and "\\(>= " demands a minimum
    // version, so a bare "libc6" is not enough.
    QTest::newRow("depends on Qt Widgets") << u"Depends"_s << u"(^|, )libqt6widgets6 \\(>= "_s;
    QTest::newRow("depends on Qt PDF") << u"Depends"_s << u"(^|, )libqt6pdfwidgets6 \\(>= "_s;
    // ICU's package name carries its major version, which differs between releases, so any number
    // is accepted.
    QTest::newRow("depends on ICU") << u"Depends"_s << u"(^|, )libicu\\d+ \\(>= "_s;
    QTest::newRow("depends on libdeflate") << u"Depends"_s << u"(^|, )libdeflate0 \\(>= "_s;
    QTest::newRow("depends on ISA-L") << u"Depends"_s << u"(^|, )libisal2 \\(>= "_s;
    // "(,|$)" makes the name end there, so a longer package name such as
    // "libreoffice-writer-nogui" doesn't pass for it.
    QTest::newRow("recommends Writer") << u"Recommends"_s << u"(^|, )libreoffice-writer(,|$)"_s;
    QTest::newRow("recommends Calc") << u"Recommends"_s << u"(^|, )libreoffice-calc(,|$)"_s;
    QTest::newRow("recommends CJK fonts") << u"Recommends"_s << u"(^|, )fonts-noto-cjk(,|$)"_s;
    QTest::newRow("recommends Qt's translations") << u"Recommends"_s << u"(^|, )qt6-translations-l10n(,|$)"_s;
}

void TestPackage::controlFields()
{
    QFETCH(QString, field);
    QFETCH(QString, pattern);
    if (pattern.isEmpty())
        pattern = u"^"_s + m_architecture + u"$"_s;

    const Run run = runProgram(u"dpkg-deb"_s, {u"--field"_s, m_deb, field});
    QCOMPARE(run.exitCode, 0);
    // With one field named, dpkg-deb prints its value without the name; chopped(1) removes the
    // line break after it.
    const QString value = QString::fromUtf8(run.out).chopped(1);
    QVERIFY2(value.contains(QRegularExpression(pattern)), qPrintable(field + u": "_s + value));
}

void TestPackage::desktopEntryValidates()
{
    const QString entry = installed(u"share/applications/"_s + appId + u".desktop"_s);
    const Run run = runProgram(u"desktop-file-validate"_s, {entry});
    QCOMPARE(run.exitCode, 0);
    // The validator can print warnings and still exit with 0, so its silence is checked as well.
    QVERIFY2(run.out.isEmpty() && run.err.isEmpty(), run.out + run.err.toUtf8());

    // It starts a program of the package and shows an icon of the package.
    QCOMPARE(desktopEntryValue(entry, u"Exec"_s), u"quillo %F"_s);
    QVERIFY(QFile::exists(installed(u"bin/quillo"_s)));
    // A bare name without folder or ending, which the desktop looks up in the icon theme; hence
    // the check that the theme folder holds an icon of that name.
    QCOMPARE(desktopEntryValue(entry, u"Icon"_s), appId);
    QVERIFY(QFile::exists(installed(u"share/icons/hicolor/scalable/apps/"_s + appId + u".svg"_s)));
}

void TestPackage::appStreamValidates()
{
    // --no-net keeps the validator from fetching the addresses in the file, so the result doesn't
    // depend on a connection.
    const Run run = runProgram(u"appstreamcli"_s,
                               {u"validate"_s, u"--no-net"_s, u"--no-color"_s,
                                installed(u"share/metainfo/"_s + appId + u".metainfo.xml"_s)});
    QVERIFY2(run.exitCode == 0, run.out + run.err.toUtf8());
}

// The AppStream file names what the package really holds: the desktop entry it launches, the
// programs, the MIME types of the desktop entry, screenshots that are the README's pictures,
// and this version as the newest release.
void TestPackage::appStreamAgreesWithThePackage()
{
    QXmlStreamReader xml(readAll(installed(u"share/metainfo/"_s + appId + u".metainfo.xml"_s)));
    QString id;
    QString launchable;
    QStringList binaries;
    QStringList mediaTypes;
    QStringList screenshots;
    QStringList releases;
    while (!xml.atEnd()) {
        // Only start tags matter here. readElementText() then reads on to the matching end tag, so
        // the loop continues after the element.
        if (xml.readNext() != QXmlStreamReader::StartElement)
            continue;
        // A view into the reader that is no longer valid once it reads on. The chain below reads
        // at most once and doesn't use the name afterwards.
        const QStringView name = xml.name();
        if (name == u"id")
            id = xml.readElementText();
        else if (name == u"launchable")
            launchable = xml.readElementText();
        else if (name == u"binary")
            binaries.append(xml.readElementText());
        else if (name == u"mediatype")
            mediaTypes.append(xml.readElementText());
        else if (name == u"image")
            screenshots.append(xml.readElementText());
        else if (name == u"release")
            releases.append(xml.attributes().value(u"version"_s).toString());
    }
    // atEnd() also becomes true at an error, so without this check a damaged file would look like
    // a short one.
    QVERIFY2(!xml.hasError(), qPrintable(xml.errorString()));

    QCOMPARE(id, appId);
    QCOMPARE(launchable, appId + u".desktop"_s);
    QVERIFY(QFile::exists(installed(u"share/applications/"_s + launchable)));
    // Compared as lists, so the order counts and a third program would fail.
    QCOMPARE(binaries, (QStringList{u"quillo"_s, u"quillo-cli"_s}));
    for (const QString &binary : binaries)
        QVERIFY2(QFile::exists(installed(u"bin/"_s + binary)), qPrintable(binary));

    const QStringList desktopTypes =
        desktopEntryList(installed(u"share/applications/"_s + launchable), u"MimeType"_s);
    // Compared as sets, since the two files need not name the types in the same order.
    QCOMPARE(QSet<QString>(mediaTypes.begin(), mediaTypes.end()),
             QSet<QString>(desktopTypes.begin(), desktopTypes.end()));

    // With no screenshots the loop below would pass without checking anything.
    QVERIFY(!screenshots.isEmpty());
    // Three path parts stand before "docs/screenshots/", and the rest is captured as a path inside
    // the repository. That path is looked up in the source folder, so nothing is downloaded.
    static const QRegularExpression readmePicture(
        u"^https://raw\\.githubusercontent\\.com/[^/]+/[^/]+/[^/]+/(docs/screenshots/[\\w-]+\\.png)$"_s);
    for (const QString &url : screenshots) {
        const QRegularExpressionMatch match = readmePicture.match(url);
        QVERIFY2(match.hasMatch(), qPrintable(url));
        QVERIFY2(QFile::exists(QStringLiteral(QUILLO_SOURCE_DIR "/") + match.captured(1)),
                 qPrintable(url));
    }

    QVERIFY(!releases.isEmpty());
    // Releases were collected in file order, so the newest must be written first.
    QCOMPARE(releases.first(), version);
}

void TestPackage::metadataIsTranslated_data()
{
    QTest::addColumn<QString>("language");
    QTest::newRow("German") << u"de"_s;
    QTest::newRow("French") << u"fr"_s;
    QTest::newRow("Spanish") << u"es"_s;
}

// Software centres and menus show Quillo in the languages it speaks: the desktop entry's
// texts and every text of the AppStream file (summary, each paragraph and list item of the
// description, screenshot captions) exist in each language, and the AppStream file names it.
void TestPackage::metadataIsTranslated()
{
    QFETCH(QString, language);
    const QString entry = installed(u"share/applications/"_s + appId + u".desktop"_s);
    // The translated key is put together as in the file: "Comment" and "de" give "Comment[de]".
    for (const QString &key : {u"GenericName"_s, u"Comment"_s, u"Keywords"_s}) {
        const QString translated = desktopEntryValue(entry, key + u'[' + language + u']');
        QVERIFY2(!translated.isEmpty(), qPrintable(key));
        // A translation that merely repeats the English text counts as missing.
        QVERIFY2(translated != desktopEntryValue(entry, key), qPrintable(key));
    }

    QXmlStreamReader xml(readAll(installed(u"share/metainfo/"_s + appId + u".metainfo.xml"_s)));
    QMap<QString, int> english;    // element name → how many untranslated texts
    QMap<QString, int> translated; // element name → how many in `language`
    QStringList languages;
    bool inRelease = false;
    while (!xml.atEnd()) {
        const QXmlStreamReader::TokenType token = xml.readNext();
        // Leaves the release section. Inside it paragraphs and list items are not counted, so
        // release notes may stay untranslated.
        if (token == QXmlStreamReader::EndElement && xml.name() == u"releases")
            inRelease = false;
        if (token != QXmlStreamReader::StartElement)
            continue;
        // Copied into a string because it is used again after readElementText() has moved the
        // reader on.
        const QString name = xml.name().toString();
        if (name == u"releases")
            inRelease = true;
        if (name == u"lang")
            languages.append(xml.readElementText());
        if (inRelease || !QStringList{u"summary"_s, u"p"_s, u"li"_s, u"caption"_s}.contains(name))
            continue;
        const QString lang = xml.attributes().value(u"xml:lang"_s).toString();
        // Texts without a language are the originals. The map starts a new element name at 0, so
        // the first text makes it 1. Texts in other languages count in neither map.
        if (lang.isEmpty())
            ++english[name];
        else if (lang == language)
            ++translated[name];
    }
    QVERIFY2(!xml.hasError(), qPrintable(xml.errorString()));
    // Two empty maps would be equal, so the comparison needs at least one original text.
    QVERIFY(!english.isEmpty());
    // The maps must agree name by name: with one summary and four paragraphs, a language with
    // three paragraphs fails, and so does one without a summary. Only numbers are compared, not
    // which text a translation belongs to.
    QCOMPARE(translated, english);
    QVERIFY(languages.contains(language));
}

void TestPackage::changelogStartsWithThisVersion()
{
    // Writes to standard output, so the compressed file stays in place for other tests.
    const Run changelog = runProgram(u"gzip"_s, {u"--decompress"_s, u"--stdout"_s,
                                                 installed(u"share/doc/quillo/changelog.gz"_s)});
    QCOMPARE(changelog.exitCode, 0);
    const QString firstLine = QString::fromUtf8(changelog.out).section(u'\n', 0, 0);
    // The heading of a Debian changelog entry. The version comes from the build, so a new version
    // needs an entry of its own at the top.
    QCOMPARE(firstLine, u"quillo ("_s + version + u") unstable; urgency=medium"_s);
}

void TestPackage::icons_data()
{
    QTest::addColumn<int>("size");
    for (int size : iconSizes)
        QTest::newRow(qPrintable(u"%1 px"_s.arg(size))) << size;
}

void TestPackage::icons()
{
    QFETCH(int, size);
    const QImage icon(installed(u"share/icons/hicolor/%1x%1/apps/"_s.arg(size) + appId + u".png"_s));
    // QImage reports a missing or unreadable file only by being null.
    QVERIFY(!icon.isNull());
    QCOMPARE(icon.size(), QSize(size, size));
    // Without an alpha channel every pixel would count as opaque, and the corner check below could
    // not hold.
    QVERIFY(icon.hasAlphaChannel());
    // Transparent corners (the rounded square) and a drawn middle.
    QCOMPARE(qAlpha(icon.pixel(0, 0)), 0);
    // For the 16-pixel icon this is pixel (8, 8).
    QCOMPARE(qAlpha(icon.pixel(size / 2, size / 2)), 255);
}

void TestPackage::mimeType()
{
    QXmlStreamReader xml(readAll(installed(u"share/mime/packages/quillo.xml"_s)));
    QString type;
    QStringList globs;
    while (!xml.atEnd()) {
        if (xml.readNext() != QXmlStreamReader::StartElement)
            continue;
        if (xml.name() == u"mime-type")
            type = xml.attributes().value(u"type"_s).toString();
        else if (xml.name() == u"glob")
            globs.append(xml.attributes().value(u"pattern"_s).toString());
    }
    QVERIFY2(!xml.hasError(), qPrintable(xml.errorString()));
    QCOMPARE(type, u"application/x-quillo-design"_s);
    // Exactly one pattern is allowed, so a second file ending would fail.
    QCOMPARE(globs, QStringList{u"*.quillo"_s});

    // The desktop entry opens it; its icon is the type's name with '-' for '/'.
    QVERIFY(desktopEntryList(installed(u"share/applications/"_s + appId + u".desktop"_s),
                             u"MimeType"_s)
                .contains(type));
    // "application/x-quillo-design" becomes "application-x-quillo-design". replace() changes the
    // string it is called on, so it works on a copy.
    QVERIFY(QFile::exists(installed(u"share/icons/hicolor/scalable/mimetypes/"_s
                                    + QString(type).replace(u'/', u'-') + u".svg"_s)));
}

// The page as plain text, as man shows it, at groff's usual width.
QString TestPackage::manText(const QString &page)
{
    const Run unpacked = runProgram(u"gzip"_s,
                                    {u"--decompress"_s, u"--stdout"_s,
                                     installed(u"share/man/man1/"_s + page + u".gz"_s)});
    // Any failure here gives an empty text, which the callers notice because the headings or words
    // they look for are absent.
    if (unpacked.exitCode != 0)
        return {};
    const QString source = m_dir.filePath(page);
    QFile file(source);
    // A short write counts as a failure too; groff would otherwise format a page that is cut off.
    if (!file.open(QIODevice::WriteOnly) || file.write(unpacked.out) != unpacked.out.size())
        return {};
    // Writes out what is still buffered, so groff, a separate process, reads the complete page.
    file.close();
    // -P passes "-cbou" to the terminal driver, which turns off colour codes and overstriking.
    // With them, bold or underlined words would contain extra characters and text searches would
    // miss them.
    const Run text = runProgram(u"groff"_s, {u"-man"_s, u"-Tutf8"_s, u"-P-cbou"_s, source});
    return text.exitCode == 0 ? QString::fromUtf8(text.out) : QString();
}

void TestPackage::manPagesFormatCleanly_data()
{
    QTest::addColumn<QString>("page");
    QTest::newRow("quillo") << u"quillo.1"_s;
    QTest::newRow("quillo-cli") << u"quillo-cli.1"_s;
}

void TestPackage::manPagesFormatCleanly()
{
    QFETCH(QString, page);
    // Must come before the second groff run below, which reads the file that manText() leaves in
    // m_dir.
    const QString text = manText(page);
    QVERIFY(!text.isEmpty());
    QVERIFY2(text.contains(u"Quillo "_s + version), qPrintable(text.left(400)));
    for (const QString &section : {u"NAME"_s, u"SYNOPSIS"_s, u"DESCRIPTION"_s, u"OPTIONS"_s,
                                   u"EXIT STATUS"_s, u"ENVIRONMENT"_s, u"FILES"_s,
                                   u"EXAMPLES"_s, u"SEE ALSO"_s}) {
        // With a line break on both sides, only a heading alone at the left margin matches, not
        // the same word within a sentence.
        QVERIFY2(text.contains(u"\n"_s + section + u"\n"_s), qPrintable(section));
    }

    // -ww: every warning; -z: no output, only the warnings.
    const Run warnings = runProgram(u"groff"_s, {u"-man"_s, u"-ww"_s, u"-z"_s, u"-Tutf8"_s,
                                                 m_dir.filePath(page)});
    QCOMPARE(warnings.exitCode, 0);
    // groff can warn and still exit with 0, so the text on standard error is what decides.
    QCOMPARE(warnings.err, QString());
}

// Whatever the programs' own help names, the manual pages describe and the completion offers.
// An option added to quillo-cli's usage without its manual entry and completion line fails here.
void TestPackage::manPagesAndCompletionNameEveryCommandAndOption()
{
    const Run cliHelp = runProgram(installed(u"bin/quillo-cli"_s), {u"--help"_s});
    QCOMPARE(cliHelp.exitCode, 0);
    const QString usage = QString::fromUtf8(cliHelp.out);
    const QStringList commands = commandsIn(usage);
    const QStringList options = optionsIn(usage);
    // Guards the loops below: if the help changed its form and the patterns found nothing, there
    // would be nothing to compare and the test would pass.
    QVERIFY2(commands.size() >= 5, qPrintable(commands.join(u' ')));
    QVERIFY2(options.contains(u"--region"_s) && options.contains(u"--version"_s),
             qPrintable(options.join(u' ')));

    const QString cliPage = manText(u"quillo-cli.1"_s);
    // The first section() keeps what follows the COMMANDS heading and the second cuts it off at
    // OPTIONS. A command mentioned only elsewhere on the page therefore doesn't count as
    // described.
    const QString commandsSection = cliPage.section(u"\nCOMMANDS\n"_s, 1).section(u"\nOPTIONS\n"_s, 0, 0);
    const QString optionsSection = cliPage.section(u"\nOPTIONS\n"_s, 1).section(u"\nEXIT STATUS\n"_s, 0, 0);
    const QString completion = QString::fromUtf8(
        readAll(installed(u"share/bash-completion/completions/quillo-cli"_s)));
    // Takes the text between the quotes of the script's command list, as a command's name may also
    // occur elsewhere in the script.
    const QString completionCommands = completion.section(u"_quillo_cli_commands=\""_s, 1).section(u'"', 0, 0);
    for (const QString &command : commands) {
        QVERIFY2(containsWord(commandsSection, command), qPrintable(u"man: "_s + command));
        QVERIFY2(containsWord(completionCommands, command), qPrintable(u"completion: "_s + command));
    }
    for (const QString &option : options) {
        // These two stand in place of a command, so the page describes them under COMMANDS; the
        // other options are looked for under OPTIONS.
        const bool ofTheProgram = option == u"--version" || option == u"--help";
        QVERIFY2(containsWord(ofTheProgram ? commandsSection : optionsSection, option),
                 qPrintable(u"man: "_s + option));
        // Searches the whole script, so this shows that the option is mentioned, not for which
        // command. bashCompletion() checks that.
        QVERIFY2(containsWord(completion, option), qPrintable(u"completion: "_s + option));
    }

    const Run windowHelp = runProgram(installed(u"bin/quillo"_s), {u"--help"_s});
    QCOMPARE(windowHelp.exitCode, 0);
    const QString windowPage = manText(u"quillo.1"_s);
    const QString windowOptions = windowPage.section(u"\nOPTIONS\n"_s, 1).section(u"\nEXIT STATUS\n"_s, 0, 0);
    const QStringList windowOptionNames = optionsIn(QString::fromUtf8(windowHelp.out));
    // The same guard as above, against a help text in which no option is recognised.
    QVERIFY(windowOptionNames.contains(u"--version"_s));
    for (const QString &option : windowOptionNames)
        QVERIFY2(containsWord(windowOptions, option), qPrintable(u"man: "_s + option));
}

void TestPackage::packagedProgramsRun()
{
    const Run cliVersion = runProgram(installed(u"bin/quillo-cli"_s), {u"--version"_s});
    QCOMPARE(cliVersion.exitCode, 0);
    // The whole output is compared, line break included, so an extra line would fail.
    QCOMPARE(QString::fromUtf8(cliVersion.out), u"quillo-cli "_s + version + u"\n"_s);

    const Run windowVersion = runProgram(installed(u"bin/quillo"_s), {u"--version"_s});
    QCOMPARE(windowVersion.exitCode, 0);
    QCOMPARE(QString::fromUtf8(windowVersion.out), u"quillo "_s + version + u"\n"_s);

    const Run templates = runProgram(installed(u"bin/quillo-cli"_s), {u"templates"_s});
    QCOMPARE(templates.exitCode, 0);
    const QJsonArray catalogue = QJsonDocument::fromJson(templates.out).array();
    // Output that isn't a JSON array also ends up empty here, so this catches both cases.
    QVERIFY(!catalogue.isEmpty());
    // The order is part of the check: 5160 must come first.
    QCOMPARE(catalogue.first().toObject().value(u"id"_s).toString(), u"5160"_s);
}

void TestPackage::packagedProgramsSpeakTheUserLanguage_data()
{
    QTest::addColumn<QStringList>("environment"); // NAME=value, besides a bare PATH and HOME
    QTest::addColumn<QString>("program");
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<QString>("firstLine"); // of standard error when the exit code is not 0

    // The file doesn't exist in the new folder each row runs in, so the program fails with a
    // message that has to be translated.
    const QStringList missing{u"labels"_s, u"missing.csv"_s, u"-o"_s, u"x.pdf"_s};
    const QString german = u"\u201Emissing.csv\u201C konnte nicht gelesen werden."_s;
    const QString french = u"Impossible de lire \u00AB\u00A0missing.csv\u00A0\u00BB."_s;
    const QString spanish = u"No se pudo leer \u00ABmissing.csv\u00BB."_s;
    const QString english = u"Couldn\u2019t read \u201Cmissing.csv\u201D."_s;
    QTest::newRow("LANGUAGE=de") << QStringList{u"LANGUAGE=de"_s} << u"quillo-cli"_s << missing << 1
                                 << german;
    QTest::newRow("LANGUAGE=fr") << QStringList{u"LANGUAGE=fr"_s} << u"quillo-cli"_s << missing << 1
                                 << french;
    QTest::newRow("LANGUAGE=es") << QStringList{u"LANGUAGE=es"_s} << u"quillo-cli"_s << missing << 1
                                 << spanish;
    // There is no row for Austrian German alone; de_AT must fall back to the general German texts.
    QTest::newRow("LANG alone") << QStringList{u"LANG=de_AT.UTF-8"_s} << u"quillo-cli"_s << missing
                                << 1 << german;
    QTest::newRow("LC_MESSAGES before LANG")
        << QStringList{u"LANG=de_DE.UTF-8"_s, u"LC_MESSAGES=es_ES.UTF-8"_s} << u"quillo-cli"_s
        << missing << 1 << spanish;
    // pt_BR is skipped, and French wins because it stands before German in the list. LANG has no
    // say here.
    QTest::newRow("the first language of LANGUAGE that Quillo speaks")
        << QStringList{u"LANG=de_DE.UTF-8"_s, u"LANGUAGE=pt_BR:fr:de"_s} << u"quillo-cli"_s
        << missing << 1 << french;
    // English needs no translation, yet it must count as a language that Quillo speaks; otherwise
    // the search would go on to the German LANG.
    QTest::newRow("LANGUAGE=en over a German LANG")
        << QStringList{u"LANG=de_DE.UTF-8"_s, u"LANGUAGE=en"_s} << u"quillo-cli"_s << missing << 1
        << english;
    QTest::newRow("a language Quillo doesn't speak")
        << QStringList{u"LANGUAGE=pt_BR"_s} << u"quillo-cli"_s << missing << 1 << english;
    QTest::newRow("the C locale") << QStringList{u"LANG=C"_s} << u"quillo-cli"_s << missing << 1
                                  << english;
    // Wrong usage ends with 2, whereas an unreadable file ends with 1.
    QTest::newRow("usage in German")
        << QStringList{u"LANGUAGE=de"_s} << u"quillo-cli"_s << QStringList{u"labels"_s} << 2
        << u"quillo-cli: labels braucht mindestens eine Kontaktdatei"_s;
    // Help succeeds with 0, so the first line is taken from standard output.
    QTest::newRow("help in French")
        << QStringList{u"LANGUAGE=fr"_s} << u"quillo-cli"_s << QStringList{u"--help"_s} << 0
        << u"usage\u00A0: quillo-cli table FICHIER [-o SORTIE.xlsx]"_s;
    QTest::newRow("the window's help in Spanish")
        << QStringList{u"LANGUAGE=es"_s} << u"quillo"_s << QStringList{u"--help"_s} << 0
        << u"uso: quillo [ARCHIVO\u2026]"_s;
}

// The packaged programs read the message language as Qt does (LANGUAGE first, then LC_ALL,
// LC_MESSAGES, LANG) and speak German, French and Spanish from their built-in translations.
void TestPackage::packagedProgramsSpeakTheUserLanguage()
{
    QFETCH(QStringList, environment);
    QFETCH(QString, program);
    QFETCH(QStringList, arguments);
    QFETCH(int, exitCode);
    QFETCH(QString, firstLine);

    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    // Starts empty instead of from the system's environment, so the LANG or LC_ALL of whoever runs
    // the tests can't decide the language.
    QProcessEnvironment env;
    env.insert(u"PATH"_s, qEnvironmentVariable("PATH"));
    env.insert(u"HOME"_s, folder.path());
    // Lets the window program start where there is no display.
    env.insert(u"QT_QPA_PLATFORM"_s, u"offscreen"_s);
    // Splits at the first '=' only: the name is before it, and all that follows is the value.
    for (const QString &variable : std::as_const(environment))
        env.insert(variable.section(u'=', 0, 0), variable.section(u'=', 1));
    QProcess process;
    process.setProcessEnvironment(env);
    process.setWorkingDirectory(folder.path());
    process.start(installed(u"bin/"_s + program), arguments);
    QVERIFY(process.waitForFinished(60'000));
    // Checked before the exit code, which means nothing after a crash.
    QCOMPARE(process.exitStatus(), QProcess::NormalExit);
    QCOMPARE(process.exitCode(), exitCode);
    const QByteArray output = exitCode == 0 ? process.readAllStandardOutput()
                                            : process.readAllStandardError();
    QCOMPARE(QString::fromUtf8(output).section(u'\n', 0, 0), firstLine);
    // The missing contact file must not leave a label sheet behind, and the other rows have no
    // reason to write one.
    QVERIFY(!QFile::exists(folder.filePath(u"x.pdf"_s)));
}

// What the completion offers for a command line whose last word is being completed, one
// candidate a line, run in a folder of sample files.
QString TestPackage::runBashCompletion(const QStringList &words)
{
    // Plays the part of the interactive shell. The first argument is the completion file; after
    // the shift the rest is the command line. COMP_CWORD is the last index, so "quillo-cli",
    // "labels" and "" give 2. Like bash, it calls the function with the command, the word being
    // completed and the word before it. Exit code 3 means that a script could not be loaded.
    static const char script[] =
        "source /usr/share/bash-completion/bash_completion || exit 3\n"
        "source \"$1\" || exit 3\n"
        "shift\n"
        "COMP_WORDS=(\"$@\")\n"
        "COMP_CWORD=$((${#COMP_WORDS[@]} - 1))\n"
        "COMP_LINE=\"${COMP_WORDS[*]}\"\n"
        "COMP_POINT=${#COMP_LINE}\n"
        "_quillo_cli \"${COMP_WORDS[0]}\" \"${COMP_WORDS[COMP_CWORD]}\" "
        "\"${COMP_WORDS[COMP_CWORD-1]}\"\n"
        "printf '%s\\n' \"${COMPREPLY[@]}\"\n";
    const QString folder = m_dir.filePath(u"completion"_s);
    // The rows share one sample folder, which the first call fills.
    if (!QDir(folder).exists()) {
        QDir().mkpath(folder + u"/Folder"_s);
        // Chosen to tell the file kinds apart: "Sheet.DOCX" has its ending in capitals,
        // "-dash.vcf" looks like an option, and no row expects "Picture.png".
        for (const char *name : {"Friends.vcf", "Other.vcard", "Club.xlsx", "List.csv", "List.tsv",
                                 "Notes.txt", "Sheet.pdf", "Sheet.DOCX", "Design.quillo",
                                 "-dash.vcf", "Picture.png", "Office.json", "Avery.xml"}) {
            QFile file(folder + u'/' + QLatin1String(name));
            if (!file.open(QIODevice::WriteOnly))
                return u"cannot make the sample files"_s;
        }
    }

    QProcess bash;
    bash.setWorkingDirectory(folder);
    // Only the built-in sheets: gLabels' template files, where gLabels is installed, and
    // the user's own sheets would add theirs.
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(u"XDG_DATA_DIRS"_s, m_dir.filePath(u"no-data"_s));
    environment.insert(u"XDG_DATA_HOME"_s, m_dir.filePath(u"no-data"_s));
    environment.insert(u"XDG_CONFIG_HOME"_s, m_dir.filePath(u"no-config"_s));
    bash.setProcessEnvironment(environment);
    // After -c and the script, bash takes the next argument as $0. The second "bash" fills that
    // place, so the completion file becomes $1.
    bash.start(u"bash"_s, QStringList{u"--norc"_s, u"--noprofile"_s, u"-c"_s,
                                      QString::fromLatin1(script), u"bash"_s,
                                      installed(u"share/bash-completion/completions/quillo-cli"_s)}
                              + words);
    // The error is returned as if it were the candidates. It matches no expected text, so the
    // comparison fails and shows the message.
    if (!bash.waitForFinished(60'000) || bash.exitCode() != 0)
        return u"bash failed: "_s + QString::fromUtf8(bash.readAllStandardError());
    // With no candidates, printf still prints one empty line; skipping empty parts turns that into
    // an empty result.
    QStringList candidates = QString::fromUtf8(bash.readAllStandardOutput()).split(u'\n', Qt::SkipEmptyParts);
    // Sorts by character code: '-' before digits, digits before capitals, capitals before small
    // letters. The expected texts must be written in that order, so "18660" stands before "5159".
    candidates.sort();
    return candidates.join(u' ');
}

void TestPackage::bashCompletion_data()
{
    QTest::addColumn<QStringList>("words"); // after the program, the last one being completed
    QTest::addColumn<QString>("expected");  // sorted

    // An empty last word means that nothing has been typed yet, so all the commands are offered.
    QTest::newRow("commands") << QStringList{u""_s}
                              << u"--help --version contacts help labels spreadsheet table templates"_s;
    QTest::newRow("a command by prefix") << QStringList{u"sp"_s} << u"spreadsheet"_s;
    // "-o" is absent because the word typed so far is "--"; the row for spreadsheet starts from
    // "-" and does get it.
    QTest::newRow("options of labels")
        << QStringList{u"labels"_s, u"Friends.vcf"_s, u"--"_s}
        << u"-- --copies --design --exclude --help --match --only --outlines --output --region "
           "--repeat --sheet --skip-duplicates --start --template"_s;
    QTest::newRow("options of spreadsheet")
        << QStringList{u"spreadsheet"_s, u"-"_s}
        << u"-- --exclude --help --include-without-address --match --only --output --region "
           "--skip-duplicates -o"_s;
    QTest::newRow("options of table") << QStringList{u"table"_s, u"-"_s} << u"--help --output -o"_s;
    QTest::newRow("options of templates") << QStringList{u"templates"_s, u"-"_s} << u"--help"_s;
    // Names every built-in sheet, so adding or removing one means changing this list.
    QTest::newRow("template ids")
        << QStringList{u"labels"_s, u"--template"_s, u""_s}
        << u"18660 5159 5160 5161 5162 5163 5167 5197 5663 6871 6879 7160 7161 7162 7163 7165 "
           "8160 8195 8651 8660 8662 J8157 herma-4102 herma-4103 herma-4457 herma-4614 "
           "herma-4625 zweckform-3348 zweckform-3474 zweckform-3477 zweckform-3651 "
           "zweckform-3659 zweckform-4780"_s;
    QTest::newRow("template ids by prefix")
        << QStringList{u"labels"_s, u"--template"_s, u"86"_s} << u"8651 8660 8662"_s;
    // Folder is offered here and for other files too, so that the user can go on into it.
    QTest::newRow("sheet files")
        << QStringList{u"labels"_s, u"Friends.vcf"_s, u"--sheet"_s, u""_s}
        << u"Avery.xml Folder Office.json"_s;
    QTest::newRow("contact files")
        << QStringList{u"contacts"_s, u""_s}
        << u"-dash.vcf Club.xlsx Folder Friends.vcf List.csv List.tsv Notes.txt Other.vcard"_s;
    // The text tables and the workbook, but not the vCard files that the row above offers for
    // contacts.
    QTest::newRow("files a table reads")
        << QStringList{u"table"_s, u""_s} << u"Club.xlsx Folder List.csv List.tsv Notes.txt"_s;
    // "Sheet.DOCX" is expected, so endings are compared without regard to case.
    QTest::newRow("label sheet to write")
        << QStringList{u"labels"_s, u"Friends.vcf"_s, u"-o"_s, u""_s}
        << u"Folder Sheet.DOCX Sheet.pdf"_s;
    QTest::newRow("workbook to write")
        << QStringList{u"spreadsheet"_s, u"--output"_s, u""_s} << u"Club.xlsx Folder"_s;
    QTest::newRow("design files")
        << QStringList{u"labels"_s, u"--design"_s, u""_s} << u"Design.quillo Folder"_s;
    // After "--" a leading '-' no longer starts an option, so the file "-dash.vcf" is the only
    // candidate.
    QTest::newRow("after -- only files")
        << QStringList{u"labels"_s, u"--"_s, u"-"_s} << u"-dash.vcf"_s;
    // The values of these three options can't be listed, and offering file names in their place
    // would mislead, so nothing is expected.
    QTest::newRow("no region list") << QStringList{u"contacts"_s, u"--region"_s, u""_s} << QString();
    QTest::newRow("no id list") << QStringList{u"labels"_s, u"--only"_s, u""_s} << QString();
    QTest::newRow("no search text") << QStringList{u"spreadsheet"_s, u"--match"_s, u""_s} << QString();
    QTest::newRow("templates takes no files") << QStringList{u"templates"_s, u""_s} << QString();
}

void TestPackage::bashCompletion()
{
    QFETCH(QStringList, words);
    QFETCH(QString, expected);
    // The program's path goes first, as the word at index 0 of the command line; the row's words
    // follow it.
    QCOMPARE(runBashCompletion(QStringList{installed(u"bin/quillo-cli"_s)} + words), expected);
}

// No GUI application is created here: QImage can load the icons without one, and the packaged
// programs run as separate processes.
QTEST_GUILESS_MAIN(TestPackage)
#include "tst_package.moc"
