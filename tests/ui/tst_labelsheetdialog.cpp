// SPDX-License-Identifier: MIT
// The label sheet picker (its groups, its search, choosing and its actions) and the dialog
// for a sheet of one's own (pre-filled, units, page sizes, the live drawing, and the
// geometries it refuses with their reason).
#include "ui/LabelSheetDialog.h"
#include "ui/TemplatePicker.h"

#include "model/AppModel.h"
#include "ui/Controls.h"

#include <QApplication>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>
#include <QSignalSpy>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTest>

#include <functional>
#include <memory>

using namespace Qt::StringLiterals;

using Edit = std::function<void(LabelSheetDialog &)>;
// Lets a QVariant hold the function type, so that a table row can carry an edit as a lambda and
// dialogRefuses can fetch it and run it on a fresh dialog. The macro has to stand outside any
// namespace and before the first use of the type in a column.
Q_DECLARE_METATYPE(Edit)

class TestLabelSheetDialog : public QObject
{
    Q_OBJECT

private slots:
    void init();

    void pickerGroupsByPageAndBrand();
    void pickerSearch_data();
    void pickerSearch();
    void pickerChoosesWithTheKeyboard();
    void pickerOffersEditOnlyForOwnSheets();

    void dialogStartsFromTheChosenSheet();
    void dialogSwitchesUnits();
    void dialogPageSizes();
    void dialogRefuses_data();
    void dialogRefuses();

private:
    // Declared before the model, so that when the test object is destroyed the model goes first,
    // while the folder of its settings file still exists.
    std::unique_ptr<QTemporaryDir> m_dir;
    std::unique_ptr<AppModel> m_model;
};

// QTest calls this before every test function and every data row, so each starts from an empty
// settings folder. The region is passed in, so the sheet chosen at first does not depend on the
// machine.
void TestLabelSheetDialog::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
    m_model = std::make_unique<AppModel>(AppModel::Options{m_dir->filePath(u"settings.ini"_s), u"US"_s});
}

void TestLabelSheetDialog::pickerGroupsByPageAndBrand()
{
    TemplatePicker picker(*m_model);
    QCOMPARE(picker.count(), LabelTemplate::all().size());
    QCOMPARE(picker.itemData(0).toString(), u"5160"_s);
    QCOMPARE(picker.currentText(), u"Avery 5160 \u00B7 Address"_s);
    picker.showPopup();
    TemplatePopup *popup = picker.popup();
    QVERIFY(popup->isVisible());
    QCOMPARE(popup->groupTitles(),
             (QStringList{u"US Letter \u00B7 Avery"_s, u"A4 \u00B7 Avery"_s,
                          u"A4 \u00B7 Zweckform"_s, u"A4 \u00B7 Herma"_s}));
    // The ids leave the group headings out, which is why their number equals that of the
    // templates.
    const QStringList ids = popup->shownIds();
    QCOMPARE(ids.size(), LabelTemplate::all().size());
    // Only the first six are pinned by name; the size check above covers the rest.
    QCOMPARE(ids.mid(0, 6), (QStringList{u"5160"_s, u"8160"_s, u"18660"_s, u"8660"_s, u"8662"_s,
                                         u"5167"_s}));
    QCOMPARE(popup->highlightedId(), u"5160"_s); // the chosen sheet
    // Without an active window no widget can have the focus, so on such a platform the check
    // passes.
    QVERIFY(popup->searchField()->hasFocus() || !QApplication::focusWindow());
    picker.hidePopup();
    QVERIFY(!popup->isVisible());
}

void TestLabelSheetDialog::pickerSearch_data()
{
    QTest::addColumn<QString>("search");
    QTest::addColumn<QStringList>("groups");
    QTest::addColumn<QStringList>("ids");
    // The search takes more than the id: "L7160" finds the sheet whose id is plain 7160.
    QTest::newRow("product number") << u"L7160"_s << QStringList{u"A4 \u00B7 Avery"_s}
                                    << QStringList{u"7160"_s};
    // A size is not tied to a brand, so both groups keep their heading, each with one sheet.
    QTest::newRow("size in millimetres")
        << u"63.5 x 38.1"_s << QStringList{u"A4 \u00B7 Avery"_s, u"A4 \u00B7 Herma"_s}
        << QStringList{u"7160"_s, u"herma-4103"_s};
    // The expected ids follow the popup's own order, which is not numeric: 3474 comes before 3348.
    QTest::newRow("brand") << u"zweckform 3"_s << QStringList{u"A4 \u00B7 Zweckform"_s}
                           << QStringList{u"zweckform-3474"_s, u"zweckform-3477"_s,
                                          u"zweckform-3348"_s, u"zweckform-3659"_s,
                                          u"zweckform-3651"_s};
    // With no sheet left the headings have to go as well, so both lists are empty.
    QTest::newRow("nothing") << u"no such sheet"_s << QStringList() << QStringList();
}

void TestLabelSheetDialog::pickerSearch()
{
    QFETCH(QString, search);
    QFETCH(QStringList, groups);
    QFETCH(QStringList, ids);
    TemplatePicker picker(*m_model);
    picker.showPopup();
    // Typed key by key and not set as text, so the filter is exercised as a user drives it.
    QTest::keyClicks(picker.popup()->searchField(), search);
    QCOMPARE(picker.popup()->groupTitles(), groups);
    QCOMPARE(picker.popup()->shownIds(), ids);
    // The first match is highlighted. For the row without matches value(0) gives an empty string
    // instead of reading past the end, so no highlight is expected.
    QCOMPARE(picker.popup()->highlightedId(), ids.value(0));
    // The next time it opens, the search starts afresh.
    picker.hidePopup();
    picker.showPopup();
    QCOMPARE(picker.popup()->shownIds().size(), LabelTemplate::all().size());
}

void TestLabelSheetDialog::pickerChoosesWithTheKeyboard()
{
    TemplatePicker picker(*m_model);
    picker.showPopup();
    QLineEdit *search = picker.popup()->searchField();
    QTest::keyClicks(search, u"herma"_s);
    // Typing alone has already highlighted the first match; Down then goes to the second.
    QCOMPARE(picker.popup()->highlightedId(), u"herma-4625"_s);
    QTest::keyClick(search, Qt::Key_Down);
    QCOMPARE(picker.popup()->highlightedId(), u"herma-4103"_s);
    QTest::keyClick(search, Qt::Key_Up);
    QTest::keyClick(search, Qt::Key_Up); // stays on the first; headings are passed over
    QCOMPARE(picker.popup()->highlightedId(), u"herma-4625"_s);
    // Moves off the first match again, so that Return is seen to take the highlighted sheet and
    // not simply the first.
    QTest::keyClick(search, Qt::Key_Down);
    QTest::keyClick(search, Qt::Key_Return);
    QVERIFY(!picker.popup()->isVisible());
    QCOMPARE(m_model->templateID(), u"herma-4103"_s);
    QCOMPARE(picker.currentText(), u"Herma 4103 \u00B7 Address"_s);
    // The pop-up button steps through the sheets as a plain one does.
    picker.setCurrentIndex(0);
    // QComboBox emits activated only for a user's choice, not for setCurrentIndex, so the test has
    // to emit it to reach the model.
    emit picker.activated(0);
    QCOMPARE(m_model->templateID(), u"5160"_s);
}

void TestLabelSheetDialog::pickerOffersEditOnlyForOwnSheets()
{
    TemplatePicker picker(*m_model);
    picker.showPopup();
    TemplatePopup *popup = picker.popup();
    QVERIFY(popup->newButton()->isVisibleTo(popup));
    QVERIFY(popup->importButton()->isVisibleTo(popup));
    QCOMPARE(popup->newButton()->text(), u"New Label Sheet\u2026"_s);
    QCOMPARE(popup->importButton()->text(), u"Import Label Sheets\u2026"_s);
    // The settings are fresh and the chosen sheet is the built-in 5160, so there is no sheet of
    // one's own to edit or delete.
    QVERIFY(!popup->editButton()->isVisibleTo(popup));
    QVERIFY(!popup->deleteButton()->isVisibleTo(popup));
    QSignalSpy newRequested(popup, &TemplatePopup::newRequested);
    popup->newButton()->click();
    QCOMPARE(newRequested.count(), 1);
    // Asking for a new sheet also closes the popup.
    QVERIFY(!popup->isVisible());
}

void TestLabelSheetDialog::dialogStartsFromTheChosenSheet()
{
    const LabelTemplate start = LabelTemplate::named(u"5160"_s);
    LabelSheetDialog dialog(start, true);
    QCOMPARE(dialog.windowTitle(), u"New Label Sheet"_s);
    QCOMPARE(dialog.unit(), LabelTemplate::Unit::Inches); // en_US
    QCOMPARE(dialog.nameField()->text(), u"My Label Sheet"_s);
    QCOMPARE(dialog.pageChoice()->currentIndex(), 0); // US Letter
    QVERIFY(!dialog.pageWidthField()->isEnabled());
    QCOMPARE(dialog.columnsField()->value(), 3);
    QCOMPARE(dialog.rowsField()->value(), 10);
    QCOMPARE(dialog.labelWidthField()->value(), 2.625);
    QCOMPARE(dialog.labelHeightField()->value(), 1.0);
    QCOMPARE(dialog.topField()->value(), 0.5);
    // These numbers fit the page: across, 0.1875 + 2 × 2.75 + 2.625 = 8.3125 of 8.5 inches; down,
    // 0.5 + 9 × 1 + 1 = 10.5 of 11. Hence no problem is reported below.
    QCOMPARE(dialog.leftField()->value(), 0.1875);
    QCOMPARE(dialog.hPitchField()->value(), 2.75);
    QCOMPARE(dialog.vPitchField()->value(), 1.0);
    QVERIFY(!dialog.problem());
    QVERIFY(dialog.saveButton()->isEnabled());
    QVERIFY(!dialog.problemLabel()->isVisibleTo(&dialog));
    const LabelTemplate sheet = dialog.sheet();
    // Index 29 is the last of the 30 labels, so its rectangle is right only if both margins, both
    // pitches and the label size are.
    QCOMPARE(sheet.rect(29), start.rect(29));
    // In points, 72 to the inch: 8.5 × 72 = 612 and 11 × 72 = 792.
    QCOMPARE(sheet.pagePoints(), QSizeF(612, 792));
    QCOMPARE(sheet.name, u"My Label Sheet"_s);
    QCOMPARE(dialog.drawing()->sheet().rect(29), start.rect(29));

    LabelTemplate own = sheet;
    own.name = u"Office"_s;
    // With false the dialog edits the sheet it is given and keeps its name; with true, as above,
    // the name was replaced by a new one.
    LabelSheetDialog edit(own, false);
    QCOMPARE(edit.windowTitle(), u"Edit Label Sheet"_s);
    QCOMPARE(edit.nameField()->text(), u"Office"_s);
}

void TestLabelSheetDialog::dialogSwitchesUnits()
{
    LabelSheetDialog dialog(LabelTemplate::named(u"7160"_s), true);
    QCOMPARE(dialog.pageChoice()->currentIndex(), 1); // A4
    dialog.unitChoice()->setCurrentIndex(0);           // millimetres
    QCOMPARE(dialog.unit(), LabelTemplate::Unit::Millimetres);
    QCOMPARE(dialog.pageWidthField()->value(), 210.0);
    QCOMPARE(dialog.pageHeightField()->value(), 297.0);
    // 1.5 inches, shown as 1.5 × 25.4 = 38.1.
    QCOMPARE(dialog.labelHeightField()->value(), 38.1);
    QCOMPARE(dialog.pageWidthField()->suffix(), u" mm"_s);
    dialog.labelHeightField()->setValue(38);
    dialog.unitChoice()->setCurrentIndex(1); // inches
    // 38 / 25.4 = 1.49606…, which the field shows rounded to four decimals.
    QCOMPARE(dialog.labelHeightField()->value(), 1.4961);
    QCOMPARE(dialog.labelHeightField()->suffix(), u" in"_s);
    // The tolerance leaves room for that rounding: 1.4961 × 25.4 is 38.0009, well within 0.01 of
    // 38.
    QVERIFY(std::abs(dialog.sheet().height * 25.4 - 38) < 0.01);
}

void TestLabelSheetDialog::dialogPageSizes()
{
    LabelSheetDialog dialog(LabelTemplate::named(u"5160"_s), true);
    // Millimetres have to be chosen before the page size is typed, since the fields read their
    // numbers in the current unit.
    dialog.unitChoice()->setCurrentIndex(0);
    dialog.pageChoice()->setCurrentIndex(1); // A4
    QCOMPARE(dialog.sheet().page(), LabelTemplate::Page::A4);
    QCOMPARE(dialog.sheet().pageWidth, LabelTemplate::a4Width);
    QCOMPARE(dialog.pageHeightField()->value(), 297.0);
    dialog.pageChoice()->setCurrentIndex(2); // a size of its own
    QVERIFY(dialog.pageWidthField()->isEnabled());
    dialog.pageWidthField()->setValue(200);
    dialog.pageHeightField()->setValue(250);
    QCOMPARE(dialog.sheet().page(), LabelTemplate::Page::Custom);
    // The sheet holds inches whatever the unit on show, hence the factor of 25.4.
    QVERIFY(std::abs(dialog.sheet().pageWidth * 25.4 - 200) < 1e-9);
    // 3 × 2⅝ inches and the margin are more than 200 mm.
    QCOMPARE(dialog.problem(), u"The labels run off the right edge of the page."_s);
    QVERIFY(!dialog.saveButton()->isEnabled());
    QCOMPARE(dialog.problemLabel()->text(), u"The labels run off the right edge of the page."_s);
    QVERIFY(dialog.problemLabel()->isVisibleTo(&dialog));
}

// Each row makes one thing wrong in a sheet 5160 that is otherwise valid, and names the one
// message expected for it.
void TestLabelSheetDialog::dialogRefuses_data()
{
    QTest::addColumn<Edit>("edit");
    QTest::addColumn<QString>("problem");
    // A name of blanks only counts as no name.
    QTest::newRow("no name") << Edit([](LabelSheetDialog &d) { d.nameField()->setText(u"  "_s); })
                             << u"Give the sheet a name."_s;
    // The last column now ends at 0.5 + 2 × 2.75 + 2.625 = 8.625 inches on a page 8.5 wide.
    QTest::newRow("off the right edge")
        << Edit([](LabelSheetDialog &d) { d.leftField()->setValue(0.5); })
        << u"The labels run off the right edge of the page."_s;
    // The eleventh row would end at 0.5 + 10 × 1 + 1 = 11.5 inches on a page 11 high.
    QTest::newRow("off the bottom edge")
        << Edit([](LabelSheetDialog &d) { d.rowsField()->setValue(11); })
        << u"The labels run off the bottom edge of the page."_s;
    // 2.5 is less than the label width of 2.625, yet the columns still end at 7.8125 inches, so
    // only the overlap is wrong.
    QTest::newRow("overlapping across")
        << Edit([](LabelSheetDialog &d) { d.hPitchField()->setValue(2.5); })
        << u"The labels overlap: the horizontal pitch is less than the label width."_s;
    QTest::newRow("overlapping down")
        << Edit([](LabelSheetDialog &d) { d.vPitchField()->setValue(0.9); })
        << u"The labels overlap: the vertical pitch is less than the label height."_s;
    QTest::newRow("no width") << Edit([](LabelSheetDialog &d) { d.labelWidthField()->setValue(0); })
                              << u"The labels need a width and a height."_s;
    QTest::newRow("no height")
        << Edit([](LabelSheetDialog &d) { d.labelHeightField()->setValue(0); })
        << u"The labels need a width and a height."_s;
    // On a page without height the labels also run off the bottom, so the missing size has to be
    // reported before the edges.
    QTest::newRow("no page")
        << Edit([](LabelSheetDialog &d) {
               // Index 2 is the page size of one's own, the choice under which the page fields can
               // be edited.
               d.pageChoice()->setCurrentIndex(2);
               d.pageHeightField()->setValue(0);
           })
        << u"The page needs a width and a height."_s;
}

void TestLabelSheetDialog::dialogRefuses()
{
    QFETCH(Edit, edit);
    QFETCH(QString, problem);
    LabelSheetDialog dialog(LabelTemplate::named(u"5160"_s), true);
    edit(dialog);
    QCOMPARE(dialog.problem(), std::optional<QString>(problem));
    QVERIFY(!dialog.saveButton()->isEnabled());
    QCOMPARE(dialog.problemLabel()->text(), problem);
    // Save is refused even when asked for directly.
    QSignalSpy accepted(&dialog, &QDialog::accepted);
    // click() on a disabled QAbstractButton does nothing, so the dialog must not be accepted.
    QMetaObject::invokeMethod(dialog.saveButton(), "click");
    QCOMPARE(accepted.count(), 0);
}

QTEST_MAIN(TestLabelSheetDialog)
#include "tst_labelsheetdialog.moc"
