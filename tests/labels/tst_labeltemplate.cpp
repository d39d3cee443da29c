// SPDX-License-Identifier: MIT
#include "labels/LabelTemplate.h"

#include <QTest>

class TestLabelTemplate : public QObject
{
    Q_OBJECT

private slots:
    void catalogueOrderAndSizes()
    {
        const QList<LabelTemplate> &all = LabelTemplate::all();
        QStringList ids;
        for (const LabelTemplate &t : all) {
            ids.append(t.id);
            QCOMPARE(t.sizeText.toUtf8().size(), 11);
        }
        QCOMPARE(ids, QStringList({"5160", "8160", "18660", "8660", "8662", "5167"}));
        QCOMPARE(all.at(4).height, 4.0 / 3.0);
        QCOMPARE(all.at(4).top, 5.0 / 6.0);
    }

    void named_data()
    {
        QTest::addColumn<QString>("id");
        QTest::addColumn<QString>("expectedId");
        QTest::newRow("empty falls back to 5160") << "" << "5160";
        QTest::newRow("unknown falls back to 5160") << "9999" << "5160";
        QTest::newRow("same sheet, own entry") << "8160" << "8160";
        QTest::newRow("return address") << "5167" << "5167";
        QTest::newRow("ids match exactly") << " 5167" << "5160";
    }
    void named()
    {
        QFETCH(QString, id);
        QFETCH(QString, expectedId);
        const LabelTemplate t = LabelTemplate::named(id);
        QCOMPARE(t.id, expectedId);
        QCOMPARE(t, LabelTemplate::all().at(LabelTemplate::all().indexOf(t)));
        // Known exactly when named() needs no fallback.
        QCOMPARE(LabelTemplate::isKnown(id), id == expectedId);
    }

    void sameGeometryStillDistinct()
    {
        const LabelTemplate a = LabelTemplate::named("5160");
        const LabelTemplate b = LabelTemplate::named("8160");
        QCOMPARE(a.rect(7), b.rect(7));
        QVERIFY(a != b);
        QCOMPARE(b.title(), "Avery 8160");
        QCOMPARE(b.menuTitle(), "Avery 8160 \u00B7 Address");
    }

    void derived_data()
    {
        QTest::addColumn<QString>("id");
        QTest::addColumn<QString>("detail");
        QTest::addColumn<bool>("repeats");
        QTest::addColumn<QSizeF>("content");
        QTest::newRow("5160") << "5160" << "1\" \u00D7 2\u215D\" \u00B7 30 per sheet" << false
                              << QSizeF(175, 66);
        QTest::newRow("18660") << "18660" << "1\" \u00D7 2\u215D\" \u00B7 30 per sheet" << false
                               << QSizeF(175, 66);
        QTest::newRow("8662") << "8662" << "1\u2153\" \u00D7 4\" \u00B7 14 per sheet" << false
                              << QSizeF(268, 88);
        QTest::newRow("5167") << "5167" << "\u00BD\" \u00D7 1\u00BE\" \u00B7 80 per sheet" << true
                              << QSizeF(116, 32);
    }
    void derived()
    {
        QFETCH(QString, id);
        QFETCH(QString, detail);
        QFETCH(bool, repeats);
        QFETCH(QSizeF, content);
        const LabelTemplate t = LabelTemplate::named(id);
        QCOMPARE(t.detail(), detail);
        QCOMPARE(t.suggestsRepeating(), repeats);
        QCOMPARE(t.contentWidth(), content.width());
        QCOMPARE(t.contentHeight(), content.height());
        QCOMPARE(t.title(), "Avery " + id);
        QCOMPARE(LabelTemplate::minFontSize, 6.0);
    }

    void rect_data()
    {
        QTest::addColumn<QString>("id");
        QTest::addColumn<qint64>("index");
        QTest::addColumn<QRectF>("frame");
        QTest::newRow("5160 first") << "5160" << qint64(0) << QRectF(13.5, 36, 189, 72);
        QTest::newRow("5160 column 1 row 1") << "5160" << qint64(4) << QRectF(211.5, 108, 189, 72);
        QTest::newRow("5160 next page wraps") << "5160" << qint64(30) << QRectF(13.5, 36, 189, 72);
        QTest::newRow("5167 last") << "5167" << qint64(79) << QRectF(464.4, 720, 126, 36);
        QTest::newRow("8662 first") << "8662" << qint64(0) << QRectF(11.25, 60, 288, 96);
    }
    void rect()
    {
        QFETCH(QString, id);
        QFETCH(qint64, index);
        QFETCH(QRectF, frame);
        const QRectF r = LabelTemplate::named(id).rect(index);
        QCOMPARE(r.x(), frame.x());
        QCOMPARE(r.y(), frame.y());
        QCOMPARE(r.width(), frame.width());
        QCOMPARE(r.height(), frame.height());
    }

    // Every label of every template lies on the page.
    void lastLabelInsidePage()
    {
        const QRectF page(0, 0, LabelTemplate::pageWidth * 72, LabelTemplate::pageHeight * 72);
        QCOMPARE(page, QRectF(0, 0, 612, 792));
        for (const LabelTemplate &t : LabelTemplate::all()) {
            const QRectF last = t.rect(t.perSheet() - 1);
            QVERIFY2(page.contains(last), qPrintable(t.id));
        }
        QCOMPARE(LabelTemplate::named("5160").rect(29).bottomRight(), QPointF(8.3125 * 72, 10.5 * 72));
        QCOMPARE(LabelTemplate::named("5167").rect(79).bottomRight(), QPointF(8.2 * 72, 10.5 * 72));
        QCOMPARE(LabelTemplate::named("8662").rect(13).right(), 8.34375 * 72);
    }

    void hashing()
    {
        LabelTemplate a = LabelTemplate::named("5160");
        LabelTemplate b = a;
        b.left = -0.0;
        a.left = 0.0;
        QCOMPARE(a, b);
        QCOMPARE(qHash(a), qHash(b));
        QSet<LabelTemplate> set(LabelTemplate::all().begin(), LabelTemplate::all().end());
        QCOMPARE(set.size(), 6);
    }
};

QTEST_GUILESS_MAIN(TestLabelTemplate)
#include "tst_labeltemplate.moc"
