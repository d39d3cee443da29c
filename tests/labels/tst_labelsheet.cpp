// SPDX-License-Identifier: MIT
// The sheet summary the window shows. Which labels go on a sheet is tested through the
// window's model (tst_appmodel) and the batch command (tst_cli_labels), its two callers.
#include "labels/LabelSheet.h"

#include <QTest>

using namespace Qt::StringLiterals;

class TestLabelSheet : public QObject
{
    Q_OBJECT

private slots:
    void previewSummary_data();
    void previewSummary();
};

void TestLabelSheet::previewSummary_data()
{
    QTest::addColumn<int>("labels");
    QTest::addColumn<int>("perSheet");
    QTest::addColumn<QString>("expected");
    QTest::newRow("none") << 0 << 30 << u"0 labels \u00B7 1 sheet"_s;
    QTest::newRow("one") << 1 << 30 << u"1 label \u00B7 1 sheet"_s;
    QTest::newRow("a full sheet") << 30 << 30 << u"30 labels \u00B7 1 sheet"_s;
    QTest::newRow("one more") << 31 << 30 << u"31 labels \u00B7 2 sheets"_s;
    QTest::newRow("two full sheets") << 60 << 30 << u"60 labels \u00B7 2 sheets"_s;
    QTest::newRow("return address sheet") << 80 << 80 << u"80 labels \u00B7 1 sheet"_s;
}

void TestLabelSheet::previewSummary()
{
    QFETCH(int, labels);
    QFETCH(int, perSheet);
    QTEST(LabelSheet::previewSummary(labels, perSheet), "expected");
}

QTEST_GUILESS_MAIN(TestLabelSheet)
#include "tst_labelsheet.moc"
