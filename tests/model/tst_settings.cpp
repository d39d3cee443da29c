// SPDX-License-Identifier: MIT
// The settings store: what each key reads back as, the stored style's fallbacks, and writes
// that wait for a quiet moment but are never lost.
#include "model/Settings.h"

#include "TestFiles.h"

#include <QCoreApplication>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>

#include <memory>
#include <numeric>

using namespace Qt::StringLiterals;

namespace {

// A complete style in which "center" occurs just once, so a row can spoil the alignment with a
// plain text replace. Its family differs from the fallback "Helvetica Neue", which tells an
// accepted style from a rejected one.
const char *fullStyle = R"({"fontFamily":"DejaVu Sans","autoSize":false,"fontSize":9.5,
"boldFirstLine":true,"alignment":"center","layout":"{Organization}\n{Full Address}"})";

} // namespace

// Exercises the store from two sides: through Settings, and through a separate QSettings on the
// same file that shows what was really written. Qt Test calls init() before each test function and
// each data row, so no row sees another's file. Settings delays its writes, so a test that looks
// at the file must first flush, destroy the store or let the event loop run.
class TestSettings : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void emptyStore();
    void labelStyleRead_data();
    void labelStyleRead();
    void labelStyleRoundTrip();
    void keysRoundTrip();
    void contactChoicesRoundTrip();
    void contactChoicesStaySmall();
    void unreadableContactChoicesAreForgotten_data();
    void unreadableContactChoicesAreForgotten();
    void writesWaitThenLand();
    void changesThatNeverPauseStillLand();
    void destroyingWritesWhatIsPending();
    void quittingWritesWhatIsPending();
    void userStoreByDefault();

private:
    // Needs m_dir, so it can only be called once init() has run.
    QString path() const { return m_dir->filePath(u"settings.ini"_s); }
    // QSettings can't be copied. Returning the temporary directly builds it in the caller, so
    // naming it in a local variable first would not compile.
    QSettings stored() const { return QSettings(path(), QSettings::IniFormat); }

    std::unique_ptr<QTemporaryDir> m_dir;
};

void TestSettings::init()
{
    // The assignment deletes the previous QTemporaryDir, and its folder with it, so path() now
    // leads to an empty place.
    m_dir = std::make_unique<QTemporaryDir>();
    // A failure in init() makes Qt Test skip the test function, so nothing runs against an
    // unusable folder.
    QVERIFY(m_dir->isValid());
}

void TestSettings::emptyStore()
{
    Settings settings(path());
    QCOMPARE(settings.templateID(), std::nullopt);
    QCOMPARE(settings.includeWithoutAddress(), false);
    QVERIFY(settings.labelStyle() == LabelStyle{});
    QCOMPARE(settings.currentDesignName(), std::nullopt);
    QCOMPARE(settings.videoTipDismissedAt(), 0.0);
    // Forces out anything the getters might have queued; without it the next check could pass
    // merely because a write was still waiting.
    settings.flush();
    // Reading a default must not store it.
    QVERIFY(stored().allKeys().isEmpty());
}

void TestSettings::labelStyleRead_data()
{
    QTest::addColumn<QByteArray>("stored"); // empty: nothing stored
    QTest::addColumn<QString>("layout");
    QTest::addColumn<QString>("family");
    const QString fallback = LabelStyle::defaultLayout();
    // Replaces just the layout of the full style, as insert() overwrites an existing key. The
    // remaining fields stay acceptable, so a row built this way tests the layout alone.
    auto with = [](const QString &layout) {
        QJsonObject object = QJsonDocument::fromJson(fullStyle).object();
        object.insert("layout", layout);
        return QJsonDocument(object).toJson();
    };
    QTest::newRow("nothing stored") << QByteArray() << fallback << "Helvetica Neue";
    QTest::newRow("not JSON") << QByteArray("{oops") << fallback << "Helvetica Neue";
    QTest::newRow("JSON array") << QByteArray("[1]") << fallback << "Helvetica Neue";
    // The family in this JSON is fine, yet the fallback family is expected: one unacceptable value
    // discards the whole style, not only its own field. The font size rows below rely on the same
    // rule.
    QTest::newRow("alignment right")
        << QByteArray(fullStyle).replace("center", "right") << fallback << "Helvetica Neue";
    auto sized = [](double size) {
        QJsonObject object = QJsonDocument::fromJson(fullStyle).object();
        object.insert("fontSize", size);
        return QJsonDocument(object).toJson();
    };
    // These three rows fix that 0, -5 and 1,000,000 are refused and 9.5 is accepted. The exact
    // limits are not pinned here.
    QTest::newRow("font size 0") << sized(0) << fallback << "Helvetica Neue";
    QTest::newRow("font size negative") << sized(-5) << fallback << "Helvetica Neue";
    QTest::newRow("font size a million") << sized(1e6) << fallback << "Helvetica Neue";
    QTest::newRow("stored style") << QByteArray(fullStyle) << "{Organization}\n{Full Address}"
                                  << "DejaVu Sans";
    // Only the layout is replaced by the current default; "DejaVu Sans" shows that the rest of the
    // stored style survives the migration.
    QTest::newRow("old default layout migrates")
        << with("{Name on Label}\n{Full Address}") << fallback << "DejaVu Sans";
    // The old default is followed by a line "USA", so the migration must compare the whole layout.
    // Matching a prefix would overwrite what the user wrote.
    QTest::newRow("layout containing the old default stays")
        << with("{Name on Label}\n{Full Address}\nUSA")
        << "{Name on Label}\n{Full Address}\nUSA" << "DejaVu Sans";
}

void TestSettings::labelStyleRead()
{
    QFETCH(QByteArray, stored);
    QFETCH(QString, layout);
    QFETCH(QString, family);
    // The fetched variable hides the member function of the same name, hence this->. The temporary
    // QSettings writes its value when it is destroyed at the end of the statement, before Settings
    // opens the file.
    if (!stored.isEmpty())
        this->stored().setValue(u"labelStyle"_s, stored);
    {
        // The inner scope destroys the store before the file is compared, so a write it had
        // pending would show up below.
        Settings settings(path());
        const LabelStyle style = settings.labelStyle();
        QCOMPARE(style.layout, layout);
        QCOMPARE(style.fontFamily, family);
        QVERIFY(!style.imagePNG);
    }
    // Reading reports nothing and leaves what is stored alone.
    if (!stored.isEmpty())
        QCOMPARE(this->stored().value("labelStyle").toByteArray(), stored);
}

void TestSettings::labelStyleRoundTrip()
{
    LabelStyle style;
    style.fontFamily = "Liberation Sans";
    style.alignment = LabelStyle::Alignment::Center;
    style.imagePNG = TestFiles::png(4, 2);
    {
        Settings settings(path());
        settings.setLabelStyle(style);
        // Answered by the same object while its write may still be waiting, so this checks the
        // copy in memory. The next comparison uses a new object after the first is destroyed, and
        // so checks the file.
        QVERIFY(settings.labelStyle() == style);
    }
    QVERIFY(Settings(path()).labelStyle() == style);
    // Stored as a data value holding the JSON object.
    const QVariant value = stored().value("labelStyle");
    // The INI format keeps byte arrays apart from strings, so the type survives the file and a
    // change to storing a string would be noticed here.
    QCOMPARE(value.typeId(), QMetaType::QByteArray);
    QVERIFY(QJsonDocument::fromJson(value.toByteArray()).isObject());
}

void TestSettings::keysRoundTrip()
{
    {
        Settings settings(path());
        settings.setTemplateID(u"5167"_s);
        settings.setIncludeWithoutAddress(true);
        settings.setCurrentDesignName(u"Kitchen"_s);
        // The half checks that the fraction is kept. QCOMPARE lets doubles differ by about one
        // part in 10^12, here roughly 0.002, so a value cut to a whole number still fails.
        settings.setVideoTipDismissedAt(1'700'000'000.5);
        // Read back from memory at once.
        QCOMPARE(settings.templateID(), u"5167"_s);
        QCOMPARE(settings.includeWithoutAddress(), true);
        QCOMPARE(settings.currentDesignName(), u"Kitchen"_s);
        QCOMPARE(settings.videoTipDismissedAt(), 1'700'000'000.5);
    }
    // Pins the key names and plain value types in the file; renaming a key would lose what users
    // have already stored.
    QCOMPARE(stored().value(u"templateID"_s).toString(), u"5167"_s);
    QCOMPARE(stored().value(u"includeWithoutAddress"_s).toBool(), true);
    QCOMPARE(stored().value(u"currentDesignName"_s).toString(), u"Kitchen"_s);
    QCOMPARE(stored().value(u"videoTipDismissedAt"_s).toDouble(), 1'700'000'000.5);

    Settings again(path());
    QCOMPARE(again.templateID(), u"5167"_s);
    QCOMPARE(again.currentDesignName(), u"Kitchen"_s);
    again.setCurrentDesignName(std::nullopt);
    QCOMPARE(again.currentDesignName(), std::nullopt);
    again.flush();
    // Setting nullopt removes the key instead of storing an empty name, and leaves the other keys
    // in place.
    QVERIFY(!stored().contains(u"currentDesignName"_s));
    QVERIFY(stored().contains(u"templateID"_s));
}

void TestSettings::contactChoicesRoundTrip()
{
    // The second fingerprint is the largest 64-bit value. It fits neither a double exactly nor a
    // signed 64-bit integer, so storing fingerprints as plain JSON numbers would lose it.
    const Settings::ContactChoiceMemory club{{u"/home/me/Club.csv"_s}, true,
                                             {1, 0xFFFF'FFFF'FFFF'FFFFull}, {}};
    const Settings::ContactChoiceMemory both{{u"/home/me/Club.csv"_s, u"/home/me/Friends.vcf"_s},
                                             false, {}, {42}};
    {
        Settings settings(path());
        QCOMPARE(settings.contactChoice(club.files), std::nullopt);
        settings.setContactChoice(club);
        settings.setContactChoice(both);
        QCOMPARE(settings.contactChoice(club.files), club);
        QCOMPARE(settings.contactChoice(both.files), both);
        // Choices belong to the whole list of files: Friends.vcf was remembered only together with
        // Club.csv, so alone it has none.
        QCOMPARE(settings.contactChoice({u"/home/me/Friends.vcf"_s}), std::nullopt);
    }
    Settings again(path());
    QCOMPARE(again.contactChoice(club.files), club);
    QCOMPARE(again.contactChoice(both.files), both);
    // A choice with nothing to remember forgets its files.
    again.setContactChoice({club.files, true, {}, {}});
    QCOMPARE(again.contactChoice(club.files), std::nullopt);
    again.flush();
    QCOMPARE(QJsonDocument::fromJson(stored().value(u"contactChoices"_s).toString().toUtf8())
                 .array()
                 .size(),
             1);
    again.setContactChoice({both.files, true, {}, {}});
    again.flush();
    // Forgetting the last set removes the key itself, where an empty array would otherwise stay
    // behind.
    QVERIFY(!stored().contains(u"contactChoices"_s));
}

void TestSettings::contactChoicesStaySmall()
{
    Settings settings(path());
    for (int i = 0; i < 12; ++i)
        settings.setContactChoice({{u"/data/%1.csv"_s.arg(i)}, true, {quint64(i)}, {}});
    // The ten most recent sets.
    QCOMPARE(settings.contactChoice({u"/data/1.csv"_s}), std::nullopt);
    // Sets 0 to 11 were stored and ten are kept, 2 to 11. So 1 is the last one dropped and 2 the
    // oldest still there.
    QVERIFY(settings.contactChoice({u"/data/2.csv"_s}));
    QVERIFY(settings.contactChoice({u"/data/11.csv"_s}));
    // A set opened again moves to the front.
    settings.setContactChoice({{u"/data/2.csv"_s}, true, {7}, {}});
    // With 2 moved to the front, 3 is the oldest, and this eleventh set pushes it out. Had 2 kept
    // its old place, 2 would be lost instead.
    settings.setContactChoice({{u"/data/12.csv"_s}, true, {12}, {}});
    QVERIFY(settings.contactChoice({u"/data/2.csv"_s}));
    QCOMPARE(settings.contactChoice({u"/data/3.csv"_s}), std::nullopt);

    // A huge choice pushes the older ones out, but is itself kept.
    QList<quint64> many(Settings::rememberedFingerprints);
    // Numbers from 1 upwards, so that no fingerprint repeats.
    std::iota(many.begin(), many.end(), quint64(1));
    settings.setContactChoice({{u"/data/Huge.csv"_s}, true, many, {}});
    QVERIFY(settings.contactChoice({u"/data/Huge.csv"_s}));
    // Even 12, the newest of the small sets, is gone, so the number of fingerprints limits what is
    // kept as well as the number of sets.
    QCOMPARE(settings.contactChoice({u"/data/12.csv"_s}), std::nullopt);
    settings.flush();
    // Twelve characters a fingerprint.
    QVERIFY(stored().value(u"contactChoices"_s).toString().size()
            < 12 * Settings::rememberedFingerprints + 200);
}

void TestSettings::unreadableContactChoicesAreForgotten_data()
{
    QTest::addColumn<QString>("stored");
    QTest::addColumn<int>("fingerprints"); // of the readable set, -1 for none
    QTest::newRow("not JSON") << u"{{{"_s << -1;
    QTest::newRow("not an array") << u"{\"files\":[\"/a.csv\"]}"_s << -1;
    // Without its files a set has nothing to be looked up by, so it counts as unreadable.
    QTest::newRow("no files") << u"[{\"deselected\":\"AAAAAAAAAAE=\"}]"_s << -1;
    // Sixteen Base64 characters ending in "==" hold ten bytes: one whole eight-byte fingerprint
    // and two bytes left over. The whole one is kept.
    QTest::newRow("fingerprints cut short")
        << u"[{\"files\":[\"/a.csv\"],\"deselected\":\"AAAAAAAAAAEAAA==\"}]"_s << 1;
    // Expects 0, not -1: the set is still found by its files, only without fingerprints.
    QTest::newRow("fingerprints not Base64")
        << u"[{\"files\":[\"/a.csv\"],\"deselected\":\"%%%\"}]"_s << 0;
}

void TestSettings::unreadableContactChoicesAreForgotten()
{
    QFETCH(QString, stored);
    QFETCH(int, fingerprints);
    {
        // The scope ends this QSettings, which writes the value, before Settings reads the file.
        QSettings raw(path(), QSettings::IniFormat);
        raw.setValue(u"contactChoices"_s, stored);
    }
    Settings settings(path());
    const std::optional<Settings::ContactChoiceMemory> choice =
        settings.contactChoice({u"/a.csv"_s});
    QCOMPARE(choice.has_value(), fingerprints >= 0);
    if (choice)
        QCOMPARE(choice->deselected.size(), fingerprints);
}

void TestSettings::writesWaitThenLand()
{
    Settings settings(path());
    settings.setTemplateID(u"8160"_s);
    // The second change replaces the first while both wait, so only 8662 may arrive.
    settings.setTemplateID(u"8662"_s);
    // Nothing on disk yet: the changes wait together for the write delay.
    QVERIFY(!stored().contains(u"templateID"_s));
    // Runs the event loop between tries, which a delayed write needs, and opens a fresh QSettings
    // for each try. The extra 5000 ms allow for a slow machine.
    QTRY_COMPARE_WITH_TIMEOUT(stored().value(u"templateID"_s).toString(), u"8662"_s,
                              Settings::writeDelayMs + 5000);
}

void TestSettings::changesThatNeverPauseStillLand()
{
    Settings settings(path());
    // A change every 100 ms, well within the pause that would start a write.
    const int changes = (Settings::longestDelayMs + 5000) / 100;
    // Stays -1 until the key is first seen in the file, which also ends the loop.
    int landedAt = -1;
    for (int i = 0; i < changes && landedAt < 0; ++i) {
        settings.setTemplateID(QString::number(i));
        // Unlike a plain sleep, qWait() processes events, so the store's delayed write can happen
        // during the pause.
        QTest::qWait(100);
        if (stored().contains(u"templateID"_s))
            landedAt = i;
    }
    QVERIFY2(landedAt >= 0, "nothing was written while the changes went on");
    // The write must arrive before the final round. The loop lasts at least 5 seconds beyond the
    // longest delay, which leaves room for that.
    QVERIFY(landedAt < changes - 1);
}

void TestSettings::destroyingWritesWhatIsPending()
{
    {
        Settings settings(path());
        settings.setIncludeWithoutAddress(true);
    }
    QCOMPARE(stored().value(u"includeWithoutAddress"_s).toBool(), true);
}

void TestSettings::quittingWritesWhatIsPending()
{
    // The application's own store may never be destroyed; quitting writes it.
    auto settings = std::make_unique<Settings>(path());
    settings->setTemplateID(u"5167"_s);
    // aboutToQuit is a private signal and can't be emitted from here, so it is invoked by name.
    // The direct connection runs its receivers before the call returns, and the application does
    // not actually quit.
    QVERIFY(QMetaObject::invokeMethod(QCoreApplication::instance(), "aboutToQuit",
                                      Qt::DirectConnection));
    // The store is still alive, so its destructor can't be what wrote the value.
    QCOMPARE(stored().value(u"templateID"_s).toString(), u"5167"_s);
    // Deliberately not deleted before the check.
    settings.reset();
}

void TestSettings::userStoreByDefault()
{
    // The test's private home: the user's own store ("Quillo"/"Quillo").
    {
        Settings settings;
        settings.setTemplateID(u"8662"_s);
    }
    // Opens the store by its two names, independently of Settings, so changing either name in
    // Settings fails here.
    QCOMPARE(QSettings(u"Quillo"_s, u"Quillo"_s).value(u"templateID"_s).toString(), u"8662"_s);
    QCOMPARE(Settings().templateID(), u"8662"_s);
}

// Creates a QCoreApplication, which supplies the event loop and the quitting signal these tests
// use, and needs no display.
QTEST_GUILESS_MAIN(TestSettings)
#include "tst_settings.moc"
