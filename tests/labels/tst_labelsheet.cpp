// SPDX-License-Identifier: MIT
// The sheet summary the window shows, and where the labels go on real sheets: the start on a
// partly used sheet and copies of each label. Which records become labels is tested through
// the window's model (tst_appmodel) and the batch command (tst_cli_labels), its two callers.
#include "labels/LabelSheet.h"

#include <QTest>

using namespace Qt::StringLiterals;

namespace {

ContactRecord person(qint64 id, const QString &first, bool addressed = true)
{
    ContactRecord record = ContactRecord::build({.first = first}, PostalAddress{}, {},
                                                addressed ? u"1 Elm St"_s : QString());
    record.id = id;
    return record;
}

const QList<ContactRecord> people{person(1, u"Ann"_s), person(2, u"Bob"_s, false),
                                  person(3, u"Cy"_s), person(4, u"Di"_s)};

} // namespace

class TestLabelSheet : public QObject
{
    Q_OBJECT

private slots:
    void previewSummary_data();
    void previewSummary();
    void placement_data();
    void placement();
};

void TestLabelSheet::previewSummary_data()
{
    QTest::addColumn<int>("labels");
    QTest::addColumn<int>("perSheet");
    QTest::addColumn<int>("firstSlot");
    QTest::addColumn<QString>("expected");
    QTest::newRow("none") << 0 << 30 << 0 << u"0 labels \u00B7 1 sheet"_s;
    QTest::newRow("one") << 1 << 30 << 0 << u"1 label \u00B7 1 sheet"_s;
    QTest::newRow("a full sheet") << 30 << 30 << 0 << u"30 labels \u00B7 1 sheet"_s;
    QTest::newRow("one more") << 31 << 30 << 0 << u"31 labels \u00B7 2 sheets"_s;
    QTest::newRow("two full sheets") << 60 << 30 << 0 << u"60 labels \u00B7 2 sheets"_s;
    QTest::newRow("return address sheet") << 80 << 80 << 0 << u"80 labels \u00B7 1 sheet"_s;
    QTest::newRow("the rest of a used sheet") << 26 << 30 << 4 << u"26 labels \u00B7 1 sheet"_s;
    QTest::newRow("one past a used sheet") << 27 << 30 << 4 << u"27 labels \u00B7 2 sheets"_s;
    QTest::newRow("started on the last slot") << 1 << 30 << 29 << u"1 label \u00B7 1 sheet"_s;
}

void TestLabelSheet::previewSummary()
{
    QFETCH(int, labels);
    QFETCH(int, perSheet);
    QFETCH(int, firstSlot);
    QTEST(LabelSheet::previewSummary(labels, perSheet, firstSlot), "expected");
}

// The labels of three addressed people (and one without an address), by start and copies.
void TestLabelSheet::placement_data()
{
    QTest::addColumn<QString>("templateID");
    QTest::addColumn<bool>("repeatOne");
    QTest::addColumn<qint64>("start");
    QTest::addColumn<qint64>("copies");
    QTest::addColumn<QStringList>("firstLines"); // each label's first line, in order
    QTest::addColumn<qint64>("firstSlot");
    QTest::newRow("as before") << u"5160"_s << false << qint64(1) << qint64(1)
                               << QStringList{u"Ann"_s, u"Cy"_s, u"Di"_s} << qint64(0);
    QTest::newRow("copies one after another")
        << u"5160"_s << false << qint64(1) << qint64(2)
        << QStringList{u"Ann"_s, u"Ann"_s, u"Cy"_s, u"Cy"_s, u"Di"_s, u"Di"_s} << qint64(0);
    QTest::newRow("a start leaves the labels as they are")
        << u"5160"_s << false << qint64(5) << qint64(1)
        << QStringList{u"Ann"_s, u"Cy"_s, u"Di"_s} << qint64(4);
    QTest::newRow("the last slot") << u"5160"_s << false << qint64(30) << qint64(1)
                                   << QStringList{u"Ann"_s, u"Cy"_s, u"Di"_s} << qint64(29);
    QTest::newRow("a start past the sheet keeps to its last slot")
        << u"5160"_s << false << qint64(31) << qint64(1)
        << QStringList{u"Ann"_s, u"Cy"_s, u"Di"_s} << qint64(29);
    QTest::newRow("a start before the first slot") << u"5160"_s << false << qint64(0)
                                                   << qint64(1)
                                                   << QStringList{u"Ann"_s, u"Cy"_s, u"Di"_s}
                                                   << qint64(0);
    QTest::newRow("repeating fills the rest of the sheet")
        << u"5167"_s << true << qint64(78) << qint64(1)
        << QStringList{u"Ann"_s, u"Ann"_s, u"Ann"_s} << qint64(77);
    QTest::newRow("repeating with copies")
        << u"5167"_s << true << qint64(79) << qint64(3)
        << QStringList(6, u"Ann"_s) << qint64(78);
    QTest::newRow("copies are at most 99")
        << u"5160"_s << false << qint64(1) << qint64(1000)
        << (QStringList(99, u"Ann"_s) + QStringList(99, u"Cy"_s) + QStringList(99, u"Di"_s))
        << qint64(0);
}

void TestLabelSheet::placement()
{
    QFETCH(QString, templateID);
    QFETCH(bool, repeatOne);
    QFETCH(qint64, start);
    QFETCH(qint64, copies);
    QFETCH(QStringList, firstLines);
    QFETCH(qint64, firstSlot);
    const LabelTemplate t = LabelTemplate::named(templateID);
    LabelStyle style;
    style.layout = u"{First Name}\n{Full Address}"_s;
    const LabelSheet::Placement placement{start, copies};
    QCOMPARE(placement.firstSlot(t), firstSlot);
    const QList<QStringList> labels =
        LabelSheet::labelContents(people, t, style, repeatOne, std::nullopt, placement);
    QStringList first;
    for (const QStringList &label : labels) {
        QCOMPARE(label.size(), 2);
        first.append(label.constFirst());
    }
    QCOMPARE(first, firstLines);
}

QTEST_GUILESS_MAIN(TestLabelSheet)
#include "tst_labelsheet.moc"
