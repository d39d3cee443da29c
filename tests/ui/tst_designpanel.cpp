// SPDX-License-Identifier: MIT
// The design panel and the designs menu: each control writes the model's style and
// follows it back (after "Reset", "Reset Design" and a loaded design); "Insert Field" replaces
// the selection as one undoable edit; the size stepper's range, steps and label; the picture
// well; the menu's items in each state, the name prompt and the delete confirmation.
#include "ui/DesignPanel.h"

#include "FakeDialogService.h"
#include "ModelTestSupport.h"
#include "TestFiles.h"
#include "PrivateHome.h"
#include "core/Text.h"
#include "designs/DesignLibrary.h"
#include "labels/Fonts.h"
#include "labels/LabelLayout.h"
#include "model/AppModel.h"
#include "ui/Controls.h"
#include "ui/DesignsMenu.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDropEvent>
#include <QImage>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QMimeData>
#include <QPushButton>
#include <QTemporaryDir>
#include <QApplication>
#include <QTest>
#include <QToolButton>

#include <memory>

using namespace Qt::StringLiterals;

namespace {

// Separators become "---", so one list comparison covers the items, their order and their
// grouping.
QStringList menuTexts(QMenu *menu)
{
    QStringList texts;
    for (QAction *action : menu->actions())
        texts.append(action->isSeparator() ? u"---"_s : action->text());
    return texts;
}

// Returns the first item whose text matches exactly, ellipsis included, or null. Tests also use
// the null to show that an item is absent.
QAction *menuItem(QMenu *menu, const QString &text)
{
    for (QAction *action : menu->actions()) {
        if (action->text() == text)
            return action;
    }
    return nullptr;
}

} // namespace

// Each test works on a new panel over a new model, with no saved designs. Most act on a control
// and compare the model's style, or set the style and compare the controls.
class TestDesignPanel : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void controlsWriteTheStyle();
    void controlsFollowTheStyle();
    void stepper_data();
    void stepper();
    void uninstalledFontShowsTheFamilyInUse_data();
    void uninstalledFontShowsTheFamilyInUse();
    void typingWritesTheLayout();
    void insertFieldReplacesTheSelectionAndUndoes();
    void resetKeepsEverythingButTheLayout();
    void resetDesignRestoresEverything();
    void pictureWell();
    void focusAfterRemoveGoesToChooseImage();
    void autoSizeMovesNothingBelow();
    void familiesAreSorted();

    void menuWithoutDesigns();
    void menuWithAnEditedCurrentDesign();
    void choosingADesignLoadsIt();
    void promptStartsWithTheCurrentName();
    void promptWithABlankNameSavesNothing();
    void deleteAsksFirst();

private:
    std::unique_ptr<QTemporaryDir> m_dir;
    std::unique_ptr<AppModel> m_model;
    std::unique_ptr<DesignPanel> m_designPanel;
    // The model is handed this object's address, so the object stays the same for all tests and
    // init() only replaces its contents. cleanup() destroys the model long before this member
    // goes.
    FakeDialogService m_dialogs;
};

void TestDesignPanel::initTestCase()
{
    // QSKIP in initTestCase() skips every test of the class, so init(), which deletes the designs,
    // is not reached outside a private home.
    if (!ModelTest::hasPrivateHome())
        QSKIP("needs a private home (run through ctest): the designs folder is emptied");
}

void TestDesignPanel::init()
{
    // The designs are not kept in m_dir, so a new temporary folder is not enough: one test's
    // designs would turn up in the next one's menu.
    ModelTest::clearDesignsAndTrash();
    m_dir = std::make_unique<QTemporaryDir>();
    m_model = std::make_unique<AppModel>(AppModel::Options{m_dir->filePath(u"settings.ini"_s), u"US"_s});
    // Assigning a fresh fake empties its lists of requests, so the counts compared in the tests
    // start from zero.
    m_dialogs = FakeDialogService();
    m_model->setDialogService(&m_dialogs);
    m_designPanel = std::make_unique<DesignPanel>(*m_model);
    // A fixed size keeps the layout, and the positions measured in autoSizeMovesNothingBelow(),
    // independent of the platform's default.
    m_designPanel->resize(280, 900);
    m_designPanel->show();
}

void TestDesignPanel::cleanup()
{
    // The panel refers to the model, and the model's settings file is in the folder, so they go in
    // that order.
    m_designPanel.reset();
    m_model.reset();
    m_dir.reset();
}

void TestDesignPanel::controlsWriteTheStyle()
{
    // A new model starts with automatic size on, so this click turns it off and brings up the
    // stepper.
    m_designPanel->autoSizeCheck()->click();
    QVERIFY(!m_model->style().autoSize);
    // isVisibleTo() asks about visibility relative to the panel, so the answer does not depend on
    // whether the panel itself is on screen.
    QVERIFY(m_designPanel->sizeStepper()->isVisibleTo(m_designPanel.get()));
    QCOMPARE(m_designPanel->sizeStepper()->text(), u"11 pt"_s);
    // One step is half a point: 11 becomes 11.5.
    m_designPanel->sizeStepper()->stepUp();
    QCOMPARE(m_model->style().fontSize, 11.5);

    m_designPanel->boldFirstLineCheck()->click();
    QVERIFY(m_model->style().boldFirstLine);
    m_designPanel->alignCenterButton()->click();
    QCOMPARE(m_model->style().alignment, LabelStyle::Alignment::Center);
    m_designPanel->alignLeftButton()->click();
    QCOMPARE(m_model->style().alignment, LabelStyle::Alignment::Left);

    QComboBox *font = m_designPanel->fontPicker();
    const int index = font->findText(u"DejaVu Serif"_s);
    // findText() returns -1 for a missing entry, so the test stops here on a machine without this
    // font.
    QVERIFY(index >= 0);
    font->setCurrentIndex(index);
    // Setting the index from code does not emit activated(), which Qt sends for a user's pick. The
    // test sends it itself, since that is what makes the panel write the family.
    emit font->activated(index);
    QCOMPARE(m_model->style().fontFamily, u"DejaVu Serif"_s);

    m_designPanel->autoSizeCheck()->click();
    QVERIFY(m_model->style().autoSize);
    QVERIFY(!m_designPanel->sizeStepper()->isVisibleTo(m_designPanel.get()));
}

void TestDesignPanel::controlsFollowTheStyle()
{
    SavedDesign design;
    design.name = u"Kitchen"_s;
    design.labelType = u"5160"_s;
    design.style.fontFamily = u"DejaVu Sans"_s;
    design.style.autoSize = false;
    // A size between the half-point steps, to show that it is displayed as it is and not rounded.
    design.style.fontSize = 12.25;
    design.style.boldFirstLine = true;
    design.style.alignment = LabelStyle::Alignment::Center;
    design.style.layout = u"{Name on Label}\n{Full Address}"_s;
    // Applies the design through the model, without touching a control, so whatever the panel
    // shows below has come from the model.
    m_model->apply(design);

    QCOMPARE(m_designPanel->fontPicker()->currentText(), u"DejaVu Sans"_s);
    QVERIFY(!m_designPanel->autoSizeCheck()->isChecked());
    QCOMPARE(m_designPanel->sizeStepper()->text(), u"12.25 pt"_s);
    QVERIFY(m_designPanel->boldFirstLineCheck()->isChecked());
    QVERIFY(m_designPanel->alignCenterButton()->isChecked());
    QCOMPARE(m_designPanel->layoutEditor()->toPlainText(), design.style.layout);
    QCOMPARE(m_designPanel->designsMenu()->text(), u"Kitchen"_s);

    // Following the model writes nothing back.
    QCOMPARE(m_model->style(), design.style);
    // The step is taken from the value itself: 12.25 - 0.5 = 11.75, not the nearest half point. As
    // a real edit it also marks the design as changed.
    m_designPanel->sizeStepper()->stepDown();
    QCOMPARE(m_model->style().fontSize, 11.75);
    QCOMPARE(m_designPanel->designsMenu()->text(), u"Kitchen (Edited)"_s);
}

void TestDesignPanel::stepper_data()
{
    // "steps" carries the direction in its sign: 10 means ten presses up, -1 one press down.
    QTest::addColumn<double>("start");
    QTest::addColumn<int>("steps");
    QTest::addColumn<double>("end");
    QTest::addColumn<QString>("label");
    // Ten half-point steps add 5 points: 11 + 10 × 0.5 = 16. The label drops the decimals of a
    // whole number.
    QTest::newRow("ten steps up from 11") << 11.0 << 10 << 16.0 << u"16 pt"_s;
    QTest::newRow("one step up from 10") << 10.0 << 1 << 10.5 << u"10.5 pt"_s;
    // 5 and 36 are the ends of the range. A step beyond them leaves the value alone and does not
    // wrap round.
    QTest::newRow("down from 5 stays") << 5.0 << -1 << 5.0 << u"5 pt"_s;
    QTest::newRow("up from 36 stays") << 36.0 << 1 << 36.0 << u"36 pt"_s;
    QTest::newRow("down from 12.25") << 12.25 << -1 << 11.75 << u"11.75 pt"_s;
    // The first step would give 36.25 and is cut to 36; the second one changes nothing.
    QTest::newRow("up from 35.75 stops at 36") << 35.75 << 2 << 36.0 << u"36 pt"_s;
}

void TestDesignPanel::stepper()
{
    QFETCH(double, start);
    QFETCH(int, steps);
    QFETCH(double, end);
    QFETCH(QString, label);
    LabelStyle style = m_model->style();
    // The stepper belongs to the manual size, so automatic size has to be off before it is used.
    style.autoSize = false;
    style.fontSize = start;
    m_model->setStyle(style);
    FontSizeStepper *stepper = m_designPanel->sizeStepper();
    for (int i = 0; i < qAbs(steps); ++i)
        steps > 0 ? stepper->stepUp() : stepper->stepDown();
    QCOMPARE(stepper->text(), label);
    // The sizes are multiples of a quarter, which a double holds exactly, so no rounding error
    // builds up over the steps.
    QCOMPARE(m_model->style().fontSize, end);
}

void TestDesignPanel::uninstalledFontShowsTheFamilyInUse_data()
{
    QTest::addColumn<QString>("family");
    QTest::addColumn<QString>("inUse");
    QTest::addColumn<bool>("substituted"); // the tooltip says which family stands in
    QTest::newRow("a well-known family: its equivalent")
        << u"Helvetica Neue"_s << u"Nimbus Sans"_s << true;
    QTest::newRow("an unknown family: the system font")
        << u"No Such Family Sans"_s << Fonts::resolvedFamily(u"No Such Family Sans"_s) << true;
    // Without the foundry in brackets this is the same family, so nothing is replaced and the
    // tooltip must not mention the long name.
    QTest::newRow("a foundry's name: the plain family")
        << u"Nimbus Sans [URW ]"_s << u"Nimbus Sans"_s << false;
}

void TestDesignPanel::uninstalledFontShowsTheFamilyInUse()
{
    QFETCH(QString, family);
    QFETCH(QString, inUse);
    QFETCH(bool, substituted);
    LabelStyle style = m_model->style();
    style.fontFamily = family;
    m_model->setStyle(style);
    QComboBox *font = m_designPanel->fontPicker();
    QCOMPARE(font->currentText(), inUse);
    // The family asked for is not added to the list as an extra entry, even while the style holds
    // it.
    QCOMPARE(font->count(), DesignPanel::families().size());
    // Compares two truth values: the tooltip has to contain the requested name in the rows with a
    // substitute, and must not contain it in the other.
    QCOMPARE(font->toolTip().contains(family), substituted);

    // Guards against writing the picker's text back with every change: ticking bold would then
    // turn "Helvetica Neue" into "Nimbus Sans" in the style for good.
    m_designPanel->boldFirstLineCheck()->click(); // another change keeps the family asked for
    QCOMPARE(font->currentText(), inUse);
    QCOMPARE(m_model->style().fontFamily, family);

    const int index = font->findText(u"DejaVu Serif"_s);
    font->setCurrentIndex(index);
    // A pick by the user does replace the family, and with it the tooltip goes.
    emit font->activated(index);
    QCOMPARE(m_model->style().fontFamily, u"DejaVu Serif"_s);
    QCOMPARE(font->count(), DesignPanel::families().size());
    QCOMPARE(font->toolTip(), QString());
}

void TestDesignPanel::typingWritesTheLayout()
{
    LayoutEditor *editor = m_designPanel->layoutEditor();
    editor->setPlainText(QString());
    editor->setFocus();
    // Straight quotes and a double hyphen are what an editor with smart substitutions would alter.
    // They have to reach the layout as typed, and so do the braces.
    QTest::keyClicks(editor, u"\"Dear\" -- {First Name}"_s);
    QCOMPARE(m_model->style().layout, u"\"Dear\" -- {First Name}"_s);

    // Pasted rich text arrives as plain text.
    QMimeData rich;
    rich.setHtml(u"<b>Bold</b>"_s);
    rich.setText(u"Bold"_s);
    QTextCursor cursor = editor->textCursor();
    // Puts the cursor at the end, so that the pasted word is appended to the typed text.
    cursor.movePosition(QTextCursor::End);
    editor->setTextCursor(cursor);
    // Calls the paste handler directly, which leaves the system clipboard alone.
    editor->insertFromMimeData(&rich);
    QCOMPARE(m_model->style().layout, u"\"Dear\" -- {First Name}Bold"_s);
}

void TestDesignPanel::insertFieldReplacesTheSelectionAndUndoes()
{
    LayoutEditor *editor = m_designPanel->layoutEditor();
    m_designPanel->activateWindow();
    // QApplication::focusWidget(), used below, reports a widget just while one of the
    // application's windows is active.
    QVERIFY(QTest::qWaitForWindowActive(m_designPanel.get()));
    // Focus starts on the button, so finding it in the editor afterwards proves that inserting a
    // field moved it there.
    m_designPanel->insertFieldButton()->setFocus(); // the editor is not focused
    const QString before = m_model->style().layout; // "{First Name} {Last Name}\n{Full Address}"
    QTextCursor cursor = editor->textCursor();
    cursor.setPosition(0);
    // "{First Name}" has 12 characters, so positions 0 to 12 select the field with both braces.
    cursor.setPosition(12, QTextCursor::KeepAnchor); // "{First Name}"
    editor->setTextCursor(cursor);

    QMenu *fields = m_designPanel->insertFieldButton()->menu();
    QVERIFY(fields);
    QCOMPARE(fields->actions().size(), LabelLayout::fields().size());
    QAction *item = menuItem(fields, u"Name on Label"_s);
    QVERIFY(item);
    item->trigger();
    const QString after = u"{Name on Label} {Last Name}\n{Full Address}"_s;
    QCOMPARE(editor->toPlainText(), after);
    QCOMPARE(m_model->style().layout, after);
    // "{Name on Label}" has 15 characters, so the cursor stands right behind the inserted field,
    // ready for more typing.
    QCOMPARE(editor->textCursor().position(), 15);
    QCOMPARE(QApplication::focusWidget(), editor);

    // A single undo has to bring back the replaced field as well. If removal and insertion were
    // separate edits, one undo would leave the line without either field.
    editor->undo();
    QCOMPARE(editor->toPlainText(), before);
    QCOMPARE(m_model->style().layout, before);
}

void TestDesignPanel::resetKeepsEverythingButTheLayout()
{
    // Changes the layout and four other settings, so that a reset reaching too far would show.
    LabelStyle style = m_model->style();
    style.layout = u"{Company}"_s;
    style.boldFirstLine = true;
    style.autoSize = false;
    style.fontSize = 14;
    style.alignment = LabelStyle::Alignment::Center;
    m_model->setStyle(style);
    QCOMPARE(m_designPanel->layoutEditor()->toPlainText(), u"{Company}"_s);

    m_designPanel->resetLayoutButton()->click();
    // Only the layout is changed in the expected copy. Comparing whole styles then shows that the
    // other settings have survived.
    style.layout = LabelStyle::defaultLayout();
    QCOMPARE(m_model->style(), style);
    QCOMPARE(m_designPanel->layoutEditor()->toPlainText(), LabelStyle::defaultLayout());
}

void TestDesignPanel::resetDesignRestoresEverything()
{
    LabelStyle style;
    style.layout = u"{Company}"_s;
    style.boldFirstLine = true;
    style.autoSize = false;
    style.imagePNG = LabelImage::normalizedPNG(TestFiles::readFile(QStringLiteral(QUILLO_TEST_DATA "/ui/picture.png")));
    // Stops here if the test picture can't be read or converted; otherwise the button's text below
    // would fail for a reason that has nothing to do with the panel.
    QVERIFY(style.imagePNG);
    m_model->setStyle(style);
    QCOMPARE(m_designPanel->chooseImageButton()->text(), u"Change…"_s);

    m_designPanel->resetDesignButton()->click();
    // The expected value is a default-constructed style, so the defaults are not repeated here and
    // the picture has to be gone too.
    QCOMPARE(m_model->style(), LabelStyle());
    QVERIFY(m_designPanel->autoSizeCheck()->isChecked());
    QVERIFY(!m_designPanel->boldFirstLineCheck()->isChecked());
    QCOMPARE(m_designPanel->layoutEditor()->toPlainText(), LabelStyle::defaultLayout());
    QCOMPARE(m_designPanel->chooseImageButton()->text(), u"Choose Image…"_s);
    QVERIFY(!m_designPanel->removeImageButton()->isVisibleTo(m_designPanel.get()));
}

void TestDesignPanel::pictureWell()
{
    const QString picture = QStringLiteral(QUILLO_TEST_DATA "/ui/picture.png");
    const QString text = m_dir->filePath(u"notes.txt"_s);
    QVERIFY(TestFiles::writeFile(text, "not a picture"));
    ImageWell *well = m_designPanel->imageWell();
    QCOMPARE(m_designPanel->chooseImageButton()->text(), u"Choose Image…"_s);
    QVERIFY(!m_designPanel->removeImageButton()->isVisibleTo(m_designPanel.get()));

    // Two files dropped: only the first counts.
    QMimeData mime;
    // The picture has to come first. The text file behind it would raise an error if it were
    // tried, which is why the test also expects no message.
    mime.setUrls({QUrl::fromLocalFile(picture), QUrl::fromLocalFile(text)});
    // Qt delivers a drop only to the widget that took the drag when it entered.
    QDragEnterEvent enter(QPoint(5, 5), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
    // sendEvent() returns after the widget has handled the event, so the result can be checked at
    // once.
    QApplication::sendEvent(well, &enter);
    QVERIFY(enter.isAccepted());
    // The well counts as targeted from the drag's entry until the drop, and the drop has to end
    // that state.
    QVERIFY(well->isTargeted());
    QDropEvent drop(QPointF(5, 5), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(well, &drop);
    QVERIFY(!well->isTargeted());
    QVERIFY(m_model->labelImage());
    QCOMPARE(m_model->errorMessage(), std::nullopt);
    QCOMPARE(m_designPanel->chooseImageButton()->text(), u"Change…"_s);
    QVERIFY(m_designPanel->removeImageButton()->isVisibleTo(m_designPanel.get()));

    // A file that is no picture keeps the picture and reports the model's message.
    const auto png = m_model->style().imagePNG;
    QMimeData bad;
    bad.setUrls({QUrl::fromLocalFile(text)});
    QDragEnterEvent badEnter(QPoint(5, 5), Qt::CopyAction, &bad, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(well, &badEnter);
    QDropEvent badDrop(QPointF(5, 5), Qt::CopyAction, &bad, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(well, &badDrop);
    QCOMPARE(m_model->style().imagePNG, png);
    QCOMPARE(m_model->errorMessage(), u"\u201Cnotes.txt\u201D couldn\u2019t be used as a picture."_s);

    m_designPanel->chooseImageButton()->click();
    // The fake service records the request, so no real file dialog opens and blocks the test.
    QCOMPARE(m_dialogs.openRequests.size(), 1);
    m_designPanel->removeImageButton()->click();
    QVERIFY(!m_model->labelImage());
    QCOMPARE(m_designPanel->chooseImageButton()->text(), u"Choose Image…"_s);
}

void TestDesignPanel::focusAfterRemoveGoesToChooseImage()
{
    m_designPanel->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(m_designPanel.get()));
    const QString picture = m_dir->filePath(u"logo.png"_s);
    QVERIFY(TestFiles::writeFile(picture, TestFiles::png(40, 40)));
    m_model->setImage(picture);
    QPushButton *remove = m_designPanel->removeImageButton();
    QVERIFY(remove->isVisibleTo(m_designPanel.get()));
    remove->setFocus(Qt::TabFocusReason);
    // Pressed by keyboard, because the case needs the button to have the focus at the moment it
    // disappears. Qt passes the focus of a hidden widget on to another one, and the panel has to
    // decide which.
    QTest::keyClick(remove, Qt::Key_Space);
    QVERIFY(!m_model->labelImage());
    // Not "Reset Design", which a second Space would press.
    QCOMPARE(QApplication::focusWidget(), m_designPanel->chooseImageButton());
    QCOMPARE(m_designPanel->chooseImageButton()->text(), u"Choose Image…"_s);
    // Sends the second Space to whatever holds the focus now, as a user pressing the key twice
    // would.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
    QCOMPARE(m_dialogs.openRequests.size(), 1); // the picture dialog, the design untouched
}

void TestDesignPanel::autoSizeMovesNothingBelow()
{
    // Lets pending layout work finish, so that the positions noted below are the final ones.
    QCoreApplication::processEvents();
    // mapTo() gives the position within the panel, however deeply the control is nested in
    // containers.
    const int boldTop = m_designPanel->boldFirstLineCheck()->mapTo(m_designPanel.get(), QPoint()).y();
    const int editorTop = m_designPanel->layoutEditor()->mapTo(m_designPanel.get(), QPoint()).y();
    m_designPanel->autoSizeCheck()->click(); // the size stepper appears
    QVERIFY(m_designPanel->sizeStepper()->isVisibleTo(m_designPanel.get()));
    // Showing the stepper only posts a new layout. Without running the events the old positions
    // would be compared with themselves.
    QCoreApplication::processEvents();
    QCOMPARE(m_designPanel->boldFirstLineCheck()->mapTo(m_designPanel.get(), QPoint()).y(), boldTop);
    QCOMPARE(m_designPanel->layoutEditor()->mapTo(m_designPanel.get(), QPoint()).y(), editorTop);
    m_designPanel->autoSizeCheck()->click();
    QCoreApplication::processEvents();
    QCOMPARE(m_designPanel->boldFirstLineCheck()->mapTo(m_designPanel.get(), QPoint()).y(), boldTop);
}

void TestDesignPanel::familiesAreSorted()
{
    const QStringList &families = DesignPanel::families();
    QVERIFY(!families.isEmpty());
    // Comparing neighbours is enough to prove the whole order. Equal names are allowed, hence <=
    // 0.
    for (qsizetype i = 1; i < families.size(); ++i)
        QVERIFY2(Text::localizedStandardCompare(families.at(i - 1), families.at(i)) <= 0,
                 qPrintable(families.at(i - 1) + u" / "_s + families.at(i)));
    QCOMPARE(&DesignPanel::families(), &families); // built once
}

void TestDesignPanel::menuWithoutDesigns()
{
    DesignsMenu *menu = m_designPanel->designsMenu();
    // The items are built for the state at this moment, so the tests call rebuild() before reading
    // the menu. With no current design there is nothing to revert or delete, and those items are
    // missing.
    menu->rebuild();
    QCOMPARE(menu->text(), u"Unsaved Design"_s);
    QCOMPARE(menuTexts(menu->designMenu()),
             (QStringList{u"Save Design…"_s, u"---"_s, u"Import…"_s, u"Export…"_s, u"Show Designs Folder"_s}));

    menuItem(menu->designMenu(), u"Import…"_s)->trigger();
    QCOMPARE(m_dialogs.openRequests.size(), 1);
    menuItem(menu->designMenu(), u"Export…"_s)->trigger();
    QCOMPARE(m_dialogs.saveRequests.size(), 1);
}

void TestDesignPanel::menuWithAnEditedCurrentDesign()
{
    m_model->saveDesign(u"Kitchen"_s);
    m_model->saveDesign(u"Attic"_s);
    // Saving makes a design the current one, so after "Attic" the test has to load "Kitchen"
    // again.
    m_model->loadDesign(u"Kitchen"_s);
    DesignsMenu *menu = m_designPanel->designsMenu();
    menu->rebuild();
    QCOMPARE(menu->text(), u"Kitchen"_s);
    // "Attic" comes first although it was saved last, so the list goes by name.
    QCOMPARE(menuTexts(menu->designMenu()),
             (QStringList{u"Attic"_s, u"Kitchen"_s, u"---"_s, u"Save Design…"_s, u"---"_s, u"Import…"_s,
                          u"Export…"_s, u"Show Designs Folder"_s, u"---"_s, u"Delete \u201CKitchen\u201D…"_s}));
    // The icon marks the current design; the other entry has none.
    QVERIFY(menuItem(menu->designMenu(), u"Kitchen"_s)->icon().isNull() == false);
    QVERIFY(menuItem(menu->designMenu(), u"Attic"_s)->icon().isNull());

    m_designPanel->boldFirstLineCheck()->click();
    // The button's text follows the edit at once, whereas the items need the rebuild() below
    // before "Revert to Saved" appears.
    QCOMPARE(menu->text(), u"Kitchen (Edited)"_s);
    menu->rebuild();
    QAction *revert = menuItem(menu->designMenu(), u"Revert to Saved"_s);
    QVERIFY(revert);
    revert->trigger();
    QVERIFY(!m_designPanel->boldFirstLineCheck()->isChecked());
    QCOMPARE(menu->text(), u"Kitchen"_s);
    menu->rebuild();
    // Once reverted, the style equals the saved design again and the item is gone.
    QVERIFY(!menuItem(menu->designMenu(), u"Revert to Saved"_s));
}

void TestDesignPanel::choosingADesignLoadsIt()
{
    LabelStyle style = m_model->style();
    style.layout = u"{Company}"_s;
    m_model->setStyle(style);
    m_model->saveDesign(u"Office"_s);
    // Puts the default layout back first, so that loading "Office" has something visible to
    // change.
    m_designPanel->resetDesignButton()->click();
    QCOMPARE(m_designPanel->layoutEditor()->toPlainText(), LabelStyle::defaultLayout());
    DesignsMenu *menu = m_designPanel->designsMenu();
    menu->rebuild();
    menuItem(menu->designMenu(), u"Office"_s)->trigger();
    QCOMPARE(m_designPanel->layoutEditor()->toPlainText(), u"{Company}"_s);
    QCOMPARE(menu->text(), u"Office"_s);
}

void TestDesignPanel::promptStartsWithTheCurrentName()
{
    DesignsMenu *menu = m_designPanel->designsMenu();
    menu->askForName();
    QVERIFY(menu->namePrompt());
    // The field is empty because no design is current yet.
    QCOMPARE(menu->namePrompt()->nameField()->text(), QString());
    QCOMPARE(menu->namePrompt()->nameField()->placeholderText(), u"Name"_s);
    // The spaces around the name have to be trimmed: the design is saved as "Kitchen".
    menu->namePrompt()->nameField()->setText(u"  Kitchen  "_s);
    menu->namePrompt()->saveButton()->click();
    // Waits, because the prompt may close a little after the click.
    QTRY_VERIFY(!menu->namePrompt());
    QCOMPARE(m_model->designNames(), QStringList{u"Kitchen"_s});
    QCOMPARE(menu->text(), u"Kitchen"_s);

    // Saving the current design again needs only "Save".
    m_designPanel->boldFirstLineCheck()->click();
    menu->askForName();
    // The current design's name is filled in without the "(Edited)" that the button shows. Saving
    // under it replaces the design, so the list still has one entry.
    QCOMPARE(menu->namePrompt()->nameField()->text(), u"Kitchen"_s);
    menu->namePrompt()->saveButton()->click();
    QCOMPARE(m_model->designNames(), QStringList{u"Kitchen"_s});
    QCOMPARE(menu->text(), u"Kitchen"_s);

    // "Cancel" saves nothing.
    m_designPanel->boldFirstLineCheck()->click();
    menu->askForName();
    // A new name is typed before cancelling, so a prompt that saved anyway would add "Other" to
    // the list.
    menu->namePrompt()->nameField()->setText(u"Other"_s);
    menu->namePrompt()->cancelButton()->click();
    QCOMPARE(m_model->designNames(), QStringList{u"Kitchen"_s});
}

void TestDesignPanel::promptWithABlankNameSavesNothing()
{
    DesignsMenu *menu = m_designPanel->designsMenu();
    menu->askForName();
    // Three spaces leave nothing after trimming. The prompt closes as usual, but no design is
    // saved and none becomes current.
    menu->namePrompt()->nameField()->setText(u"   "_s);
    menu->namePrompt()->saveButton()->click();
    QVERIFY(!menu->namePrompt());
    QVERIFY(m_model->designNames().isEmpty());
    QVERIFY(!m_model->currentDesign());
}

void TestDesignPanel::deleteAsksFirst()
{
    m_model->saveDesign(u"Kitchen"_s);
    DesignsMenu *menu = m_designPanel->designsMenu();

    // This returns while the question is still open, which is what lets the test reach the box and
    // press its buttons.
    menu->confirmDelete();
    QMessageBox *confirmation = menu->deleteConfirmation();
    QVERIFY(confirmation);
    QCOMPARE(confirmation->text(), u"Delete \u201CKitchen\u201D?"_s);
    QCOMPARE(confirmation->informativeText(),
             u"The design moves to the Trash. Your labels and contacts aren\u2019t affected."_s);
    confirmation->button(QMessageBox::Cancel)->click();
    // The first box has to be gone before the question is asked again, or the buttons below might
    // be those of the old one.
    QTRY_VERIFY(!menu->deleteConfirmation());
    QCOMPARE(m_model->designNames(), QStringList{u"Kitchen"_s});

    menu->confirmDelete();
    QPushButton *trash = nullptr;
    // This button has its own wording and is looked up by its text, not by a standard button value
    // as Cancel is.
    for (QAbstractButton *button : menu->deleteConfirmation()->buttons()) {
        if (button->text() == u"Move to Trash"_s)
            trash = qobject_cast<QPushButton *>(button);
    }
    QVERIFY(trash);
    QCOMPARE(menu->deleteConfirmation()->buttonRole(trash), QMessageBox::DestructiveRole);
    trash->click();
    QVERIFY(m_model->designNames().isEmpty());
    // Deleting the current design also ends its being current, so the button goes back to "Unsaved
    // Design".
    QVERIFY(!m_model->currentDesign());
    QCOMPARE(menu->text(), u"Unsaved Design"_s);
}

// QTEST_MAIN creates the QApplication that the widgets, the sent events and the focus checks need.
QTEST_MAIN(TestDesignPanel)
#include "tst_designpanel.moc"
