// SPDX-License-Identifier: MIT
// quillo-screenshots OUTDIR light|dark CONTACTS.csv [CLUB.csv]: builds the window, drives the
// model through the states the README and the review need, and writes one PNG per state: the
// empty window; the crowded sidebar at the minimum size; the sample contacts loaded; a
// picture; the designs menu; an error; with a second contact file, the Contacts view showing
// both lists together, with their duplicates; 5,000 contacts while their new preview is still
// being drawn; the label sheet picker and the new-sheet dialog. Run it under a private HOME
// and an X server (scripts/screenshots.sh uses Xvfb); it never touches the user's settings.
#include "designs/SheetLibrary.h"
#include "labels/GLabelsTemplates.h"
#include "model/AppModel.h"
#include "model/ContactListModel.h"
#include "ui/ContactsDialog.h"
#include "ui/DesignsMenu.h"
#include "ui/DesignPanel.h"
#include "ui/LabelSheetDialog.h"
#include "ui/MainWindow.h"
#include "ui/PreviewPane.h"
#include "ui/Sidebar.h"
#include "ui/TemplatePicker.h"
#include "ui/Theme.h"
#include "ui/WidgetDialogs.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QIcon>
#include <QLineEdit>
#include <QListView>
#include <QMenu>
#include <QMessageBox>
#include <QPainter>
#include <QPdfDocument>
#include <QScreen>
#include <QSvgRenderer>
#include <QTableView>
#include <QTemporaryDir>
#include <QSemaphore>
#include <QThread>
#include <QThreadPool>
#include <QTimer>

#include <cstdio>

using namespace Qt::StringLiterals;

namespace {

// Lets the event loop run for `ms` milliseconds (animations, workers, repaints).
void settle(int ms)
{
    QElapsedTimer timer;
    timer.start();
    while (timer.elapsed() < ms) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        QThread::msleep(10);
    }
}

// Waits until the model has loaded and rendered, then a little longer for the PDF view.
bool waitForPreview(AppModel &model, int timeoutMs = 15000)
{
    QElapsedTimer timer;
    timer.start();
    while (timer.elapsed() < timeoutMs) {
        settle(50);
        if (!model.isLoading() && !model.isPreviewPending() && model.previewPDF())
            return settle(700), true;
    }
    return false;
}

bool grab(const QWidget &window, const QString &path)
{
    const QRect frame = window.frameGeometry();
    const QPixmap shot = window.screen()->grabWindow(0, frame.x(), frame.y(), frame.width(), frame.height());
    const bool ok = shot.save(path);
    std::fprintf(stderr, "%s %s\n", ok ? "wrote" : "FAILED", qPrintable(path));
    return ok;
}

// A CSV of `count` made-up contacts with US addresses.
bool writeManyContacts(const QString &path, int count)
{
    static const char *const first[] = {"Ann", "Ben", "Cora", "Dev", "Eli", "Fay", "Gus", "Hana"};
    static const char *const last[] = {"Lee", "Moss", "Nash", "Ortiz", "Park", "Quinn", "Reyes"};
    static const char *const street[] = {"Oak St", "Elm Ave", "Pine Rd", "Maple Dr", "Cedar Ln"};
    QByteArray csv = "First Name,Last Name,Street,City,State,ZIP\n";
    for (int i = 0; i < count; ++i) {
        csv += QByteArray(first[i % 8]) + ',' + last[(i / 8) % 7] + ' ' + QByteArray::number(i)
               + ',' + QByteArray::number(100 + i % 900) + ' ' + street[i % 5]
               + ",Springfield,IL," + QByteArray::number(62701 + i % 50) + '\n';
    }
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(csv) == csv.size();
}

} // namespace

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(u"Quillo"_s);
    QApplication::setOrganizationName(u"Quillo"_s);
    QApplication::setWindowIcon(QIcon(u":/quillo/quillo.svg"_s));
    const QStringList args = QApplication::arguments();
    if (args.size() < 4) {
        std::fprintf(stderr, "usage: quillo-screenshots OUTDIR light|dark CONTACTS.csv [CLUB.csv]\n");
        return 2;
    }
    const QDir out(args.at(1));
    const bool dark = args.at(2) == u"dark"_s;
    const QString contacts = args.at(3);
    const QString suffix = dark ? u"-dark"_s : QString();
    Theme::apply(app, dark ? Theme::Scheme::Dark : Theme::Scheme::Light);

    QTemporaryDir scratch;
    // Renders run on a pool of our own, so one can be held back for the "still drawing"
    // picture.
    QThreadPool renders;
    renders.setMaxThreadCount(1);
    AppModel model(AppModel::Options{.settingsPath = {}, .homeRegion = {}, .renderPool = &renders});
    MainWindow window(model);
    WidgetDialogs dialogs(&window);
    model.setDialogService(&dialogs);
    window.move(0, 0);
    window.resize(1280, 800);
    window.show();
    settle(600);
    bool ok = grab(window, out.filePath(u"empty"_s + suffix + u".png"_s));

    // The crowded sidebar at the minimum size: tip, file, a repeated contact, a saved file.
    model.open({contacts});
    ok &= waitForPreview(model);
    model.setRepeatOne(true);
    model.setSaved(scratch.filePath(u"contacts-31 \u2013 Avery 5160.pdf"_s));
    window.resize(window.minimumSizeHint());
    ok &= waitForPreview(model);
    settle(1500); // the view draws its pages for the new size in the background
    ok &= grab(window, out.filePath(u"minimum-crowded"_s + suffix + u".png"_s));
    window.resize(1280, 800);
    model.setRepeatOne(false);
    model.setSaved(std::nullopt);

    // The sample contacts on Avery 5160.
    window.content()->dismissTip();
    model.setTemplateID(u"5160"_s);
    model.openSampleContacts();
    ok &= waitForPreview(model);
    ok &= grab(window, out.filePath(u"loaded"_s + suffix + u".png"_s));

    // A picture with centred text.
    const QString picture = scratch.filePath(u"picture.png"_s);
    {
        QImage image(256, 256, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
        QPainter painter(&image);
        QSvgRenderer(u":/quillo/quillo.svg"_s).render(&painter);
        painter.end();
        image.save(picture);
    }
    model.setImage(picture);
    LabelStyle style = model.style();
    style.alignment = LabelStyle::Alignment::Center;
    style.boldFirstLine = true;
    model.setStyle(style);
    ok &= waitForPreview(model);
    ok &= grab(window, out.filePath(u"picture"_s + suffix + u".png"_s));

    // The designs menu, open, with a saved design that has been edited since.
    model.saveDesign(u"Club newsletter"_s);
    model.saveDesign(u"Holiday cards"_s);
    style = model.style();
    style.alignment = LabelStyle::Alignment::Left;
    model.setStyle(style);
    DesignsMenu *menu = window.content()->designPanel()->designsMenu();
    menu->rebuild();
    menu->designMenu()->popup(menu->mapToGlobal(QPoint(0, menu->height() + 2)));
    settle(600);
    ok &= grab(window, out.filePath(u"designs-menu"_s + suffix + u".png"_s));
    menu->designMenu()->close();
    settle(200);

    // An error alert: a file that is no contact file.
    model.open({scratch.filePath(u"Photo.jpg"_s)});
    settle(800);
    ok &= grab(window, out.filePath(u"error"_s + suffix + u".png"_s));
    if (window.alert())
        window.alert()->done(0);
    settle(100);

    // The Contacts view: the two lists together, searched for a city both have people in;
    // the people in both are tagged as duplicates and left out.
    if (args.size() > 4) {
        model.open({contacts, args.at(4)});
        ok &= waitForPreview(model);
        Sidebar *sidebar = window.content()->sidebar();
        sidebar->showContacts();
        ContactsDialog *view = sidebar->contactsDialog();
        view->resize(920, 580);
        view->move(window.x() + 330, window.y() + 110);
        settle(400);
        const auto updated = [view] {
            for (int i = 0; i < 100 && view->listModel()->isUpdating(); ++i)
                settle(50);
        };
        view->searchField()->setText(u"springfield"_s);
        updated();
        // One of the people shown left out by hand.
        for (const ContactRecord &record : model.file()->records) {
            if (record.displayName() == u"Hana Sato"_s)
                model.setChosen(record.id, false);
        }
        view->table()->selectRow(2);
        settle(600);
        ok &= grab(window, out.filePath(u"contacts-search"_s + suffix + u".png"_s));

        // The whole list: contacts without an address greyed.
        view->searchField()->clear();
        updated();
        view->table()->scrollToBottom();
        view->table()->clearSelection();
        settle(600);
        ok &= grab(window, out.filePath(u"contacts"_s + suffix + u".png"_s));
        view->close();
    }
    // 5,000 contacts: a new sheet type while the preview is still being drawn.
    model.resetStyle();
    const QString many = scratch.filePath(u"5000 contacts.csv"_s);
    ok &= writeManyContacts(many, 5000);
    model.setTemplateID(u"5160"_s);
    model.open({many});
    ok &= waitForPreview(model, 120000);
    QSemaphore hold;
    renders.start([&hold] { hold.acquire(); });
    model.setTemplateID(u"8662"_s);
    settle(900);
    ok &= grab(window, out.filePath(u"pending-5000"_s + suffix + u".png"_s));
    hold.release();
    ok &= waitForPreview(model, 120000);

    // The label sheet picker: gLabels' sheets (where gLabels is installed) and one of the
    // user's own join the built-in ones, grouped by page and brand; then searched.
    {
        LabelTemplate own = LabelTemplate::named(u"7160"_s);
        own.source = LabelTemplate::Source::Custom;
        own.id = u"custom-office-labels"_s;
        own.name = u"Office labels"_s;
        own.brand.clear();
        own.part.clear();
        own.alsoSoldAs.clear();
        SheetLibrary::save(own);
        model.refreshCustomSheets();
        QEventLoop wait;
        QObject::connect(&model, &AppModel::gLabelsSheetsRead, &wait, &QEventLoop::quit);
        QTimer::singleShot(20000, &wait, &QEventLoop::quit);
        model.readGLabelsSheets(GLabelsTemplates::standardFolders());
        wait.exec();
        model.setTemplateID(u"7160"_s);
        ok &= waitForPreview(model);
        auto *picker = qobject_cast<TemplatePicker *>(window.content()->sidebar()->templatePicker());
        picker->showPopup();
        picker->popup()->list()->scrollToTop();
        settle(600);
        ok &= grab(window, out.filePath(u"sheet-picker"_s + suffix + u".png"_s));
        picker->popup()->searchField()->setText(u"70 x 37"_s);
        settle(600);
        ok &= grab(window, out.filePath(u"sheet-picker-search"_s + suffix + u".png"_s));
        picker->hidePopup();
        settle(200);

        // The new-sheet dialog, started from the chosen sheet, with labels that leave the page.
        LabelSheetDialog dialog(model.labelTemplate(), true, &window);
        dialog.nameField()->setText(u"Parcel labels"_s);
        dialog.show();
        dialog.move(window.x() + 360, window.y() + 60);
        settle(400);
        ok &= grab(dialog, out.filePath(u"sheet-dialog"_s + suffix + u".png"_s));
        dialog.rowsField()->setValue(dialog.rowsField()->value() + 2);
        settle(400);
        ok &= grab(dialog, out.filePath(u"sheet-dialog-problem"_s + suffix + u".png"_s));
        dialog.close();
    }

    model.setDialogService(nullptr);
    return ok ? 0 : 1;
}
