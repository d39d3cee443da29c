// SPDX-License-Identifier: MIT
// Whether the Contacts view stays smooth with a large list: a generated file of contacts
// (100,000 by default, some duplicated, some without an address) opened in the window, the
// Contacts view opened, and then, per run:
//
//   - type: a search typed into the search field one key at a time (a key every 80 ms,
//     driven by a timer so the event loop runs between keys);
//   - erase: the same text taken away again one Backspace at a time (each step widens the
//     search, so nothing found before can be reused);
//   - scroll: the table scrolled from the top to the bottom in 100 steps;
//   - sort: the City column's header clicked, then the Name column's twice;
//   - select: "Select None", "Select All" and "Invert" over the whole list.
//
// A 5 ms heartbeat timer on the main thread records every interval between its beats; an
// interval well above 5 ms is a stall (target: none over 50 ms). For the longest one the main
// thread's own processor time is printed too: far below the stall means the thread waited
// for a processor on a busy machine rather than worked. Also printed: each key's processing
// time, how long after the last key the rows showed its search, and how long the first
// folding of the list took. Hand-run (QT_QPA_PLATFORM=offscreen is the default):
//
//   quillo-bench-contacts [--runs N] [--contacts N] [--key-interval MS]
#include "Heartbeat.h"
#include "contacts/ContactChoice.h"
#include "contacts/ContactDuplicates.h"
#include "contacts/ContactSearch.h"
#include "model/AppModel.h"
#include "model/ContactListModel.h"
#include "ui/ContactsDialog.h"
#include "ui/MainWindow.h"
#include "ui/Sidebar.h"

#include <QApplication>
#include <QFile>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QRandomGenerator>
#include <QScrollBar>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <vector>

using namespace Qt::StringLiterals;

namespace {

constexpr int heartbeatMs = 5;
const QString typedText = u"zoë garcía springfield"_s;

void spin(int ms)
{
    QEventLoop loop;
    QTimer::singleShot(ms, Qt::PreciseTimer, &loop, &QEventLoop::quit);
    loop.exec();
}

double maximum(const std::vector<double> &values)
{
    return values.empty() ? 0 : *std::max_element(values.begin(), values.end());
}

// `count` contacts: names and places from short lists (with accents), one in twenty a copy
// of an earlier contact written differently (capitals, ZIP+4), one in fifty without an
// address.
QByteArray csvFile(int count)
{
    const QStringList first{u"Ada"_s,   u"Ben"_s,   u"Clara"_s, u"David"_s, u"Elena"_s, u"Frank"_s,
                            u"Grace"_s, u"Henry"_s, u"Iris"_s,  u"Jack"_s,  u"Kara"_s,  u"Leo"_s,
                            u"Maya"_s,  u"Noah"_s,  u"Olive"_s, u"Paul"_s,  u"Quinn"_s, u"Rosa"_s,
                            u"Sam"_s,   u"Tara"_s,  u"Zoë"_s,   u"José"_s,  u"Renée"_s, u"Søren"_s};
    const QStringList last{u"García"_s, u"Nguyen"_s, u"Rossi"_s, u"Miller"_s, u"Kim"_s,
                           u"Adams"_s,  u"Patel"_s,  u"Turner"_s, u"Olsen"_s, u"Chen"_s,
                           u"Brooks"_s, u"Murphy"_s, u"Walsh"_s, u"Foster"_s, u"Diaz"_s,
                           u"Reed"_s,   u"Singh"_s,  u"Cole"_s,  u"Hayes"_s,  u"Price"_s,
                           u"Ward"_s,   u"Flores"_s, u"Hughes"_s, u"Bell"_s,  u"Brontë"_s};
    const QStringList streets{u"Maple Ave"_s, u"Oak St"_s, u"Pine Rd"_s, u"Cedar Ln"_s,
                              u"Elm St"_s,    u"Birch Way"_s, u"Willow Dr"_s, u"Lake Rd"_s};
    const QStringList cities{u"Springfield,IL,62701"_s, u"Portland,OR,97205"_s,
                             u"Austin,TX,78701"_s,      u"Madison,WI,53703"_s,
                             u"Boulder,CO,80302"_s,     u"Burlington,VT,05401"_s,
                             u"Savannah,GA,31401"_s,    u"Ithaca,NY,14850"_s,
                             u"Shelbyville,IL,62565"_s, u"Albany,NY,12207"_s};
    QRandomGenerator random(2024);
    QStringList rows;
    rows.reserve(count);
    QByteArray out = "First Name,Last Name,Street,City,State,ZIP\n";
    for (int i = 0; i < count; ++i) {
        QString row;
        if (i > 20 && i % 20 == 0) {
            row = rows.at(random.bounded(i)).toUpper();
            row.replace(u",62701"_s, u",62701-1234"_s);
        } else if (i % 50 == 7) {
            row = first.at(random.bounded(first.size())) + u',' + last.at(random.bounded(last.size()))
                  + u",,,,"_s;
        } else {
            row = first.at(random.bounded(first.size())) + u',' + last.at(random.bounded(last.size()))
                  + u',' + QString::number(1 + random.bounded(9999)) + u' '
                  + streets.at(random.bounded(streets.size())) + u',' + cities.at(random.bounded(cities.size()));
        }
        rows.append(row);
        out += row.toUtf8() + '\n';
    }
    return out;
}

struct Run
{
    // Stalls over 50 ms in which the main thread itself worked more than 50 ms, all parts.
    double busyStallsOver50 = 0;
    double typeStallMs = 0, typeStallCpuMs = 0, typeKeyMaxMs = 0, typeKeyMedianMs = 0;
    double typeKeyMaxCpuMs = 0;
    double typeResultAfterLastKeyMs = 0;
    double eraseStallMs = 0, eraseStallCpuMs = 0, eraseResultAfterLastKeyMs = 0;
    double scrollStallMs = 0, scrollStallCpuMs = 0;
    double sortStallMs = 0, sortStallCpuMs = 0, sortCityMs = 0;
    double selectStallMs = 0, selectStallCpuMs = 0, selectMaxClickMs = 0, selectMaxClickCpuMs = 0;
    int shownAfterTyping = 0;
};

// One key press and release that types `c`, letters with accents too (QTest's key clicks
// know only ASCII keys).
void typeCharacter(QWidget *target, QChar c)
{
    const Qt::Key key = c.unicode() < 0x80 && c.isLetterOrNumber()
                            ? Qt::Key(c.toUpper().unicode())
                            : (c == u' ' ? Qt::Key_Space : Qt::Key_unknown);
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, QString(c));
    QApplication::sendEvent(target, &press);
    QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier, QString(c));
    QApplication::sendEvent(target, &release);
}

// Presses the keys one every `intervalMs` from a timer, so the event loop runs between them;
// records each key's own processing time and when the last one was pressed.
void pressKeys(const QList<std::function<void()>> &keys, int intervalMs,
               std::vector<double> &keyMs, std::vector<double> &keyCpuMs, double &lastKeyMs)
{
    qsizetype next = 0;
    QTimer typist;
    typist.setTimerType(Qt::PreciseTimer);
    typist.setInterval(intervalMs);
    QObject::connect(&typist, &QTimer::timeout, [&] {
        if (next >= keys.size()) {
            typist.stop();
            return;
        }
        const double start = monotonicMs();
        const double startCpu = threadCpuMs();
        keys.at(next++)();
        lastKeyMs = monotonicMs();
        keyMs.push_back(lastKeyMs - start);
        keyCpuMs.push_back(threadCpuMs() - startCpu);
    });
    typist.start();
    waitUntil([&] { return next >= keys.size() && !typist.isActive(); }, 600'000);
}

Run benchRun(ContactsDialog &view, int keyIntervalMs)
{
    Run run;
    Heartbeat heartbeat(heartbeatMs);
    ContactListModel *list = view.listModel();
    QLineEdit *field = view.searchField();
    QTableView *table = view.table();

    // Typing.
    QList<std::function<void()>> typing;
    for (const QChar c : typedText)
        typing.append([field, c] { typeCharacter(field, c); });
    std::vector<double> keyMs;
    std::vector<double> keyCpuMs;
    double lastKeyMs = 0;
    heartbeat.start();
    pressKeys(typing, keyIntervalMs, keyMs, keyCpuMs, lastKeyMs);
    waitUntil([&] { return !list->isUpdating(); }, 120'000);
    run.typeResultAfterLastKeyMs = monotonicMs() - lastKeyMs;
    spin(200);
    run.typeStallMs = heartbeat.stop();
    run.typeStallCpuMs = heartbeat.longestGapCpuMs();
    run.busyStallsOver50 += heartbeat.busyCountAbove(50);
    run.typeKeyMaxMs = maximum(keyMs);
    run.typeKeyMaxCpuMs = maximum(keyCpuMs);
    run.typeKeyMedianMs = median(keyMs);
    run.shownAfterTyping = list->shownCount();

    // Erasing.
    QList<std::function<void()>> erasing;
    for (qsizetype i = 0; i < typedText.size(); ++i)
        erasing.append([field] { QTest::keyClick(field, Qt::Key_Backspace); });
    keyMs.clear();
    keyCpuMs.clear();
    heartbeat.start();
    pressKeys(erasing, keyIntervalMs, keyMs, keyCpuMs, lastKeyMs);
    waitUntil([&] { return !list->isUpdating(); }, 120'000);
    run.eraseResultAfterLastKeyMs = monotonicMs() - lastKeyMs;
    spin(200);
    run.eraseStallMs = heartbeat.stop();
    run.eraseStallCpuMs = heartbeat.longestGapCpuMs();
    run.busyStallsOver50 += heartbeat.busyCountAbove(50);

    // Scrolling through the whole list.
    QScrollBar *bar = table->verticalScrollBar();
    bar->setValue(0);
    spin(100);
    heartbeat.start();
    for (int step = 1; step <= 100; ++step) {
        bar->setValue(int(qint64(bar->maximum()) * step / 100));
        spin(16);
    }
    run.scrollStallMs = heartbeat.stop();
    run.scrollStallCpuMs = heartbeat.longestGapCpuMs();
    run.busyStallsOver50 += heartbeat.busyCountAbove(50);
    bar->setValue(0);

    // Sorting by city, then by name, descending and back.
    QHeaderView *header = table->horizontalHeader();
    const auto clickHeader = [header](int column) {
        QTest::mouseClick(header->viewport(), Qt::LeftButton, {},
                          QPoint(header->sectionViewportPosition(column) + 10, header->height() / 2));
    };
    heartbeat.start();
    double start = monotonicMs();
    clickHeader(ContactListModel::CityColumn);
    waitUntil([&] { return !list->isUpdating(); }, 120'000);
    run.sortCityMs = monotonicMs() - start;
    spin(100);
    clickHeader(ContactListModel::NameColumn);
    waitUntil([&] { return !list->isUpdating(); }, 120'000);
    spin(100);
    clickHeader(ContactListModel::NameColumn);
    waitUntil([&] { return !list->isUpdating(); }, 120'000);
    spin(100);
    run.sortStallMs = heartbeat.stop();
    run.sortStallCpuMs = heartbeat.longestGapCpuMs();
    run.busyStallsOver50 += heartbeat.busyCountAbove(50);
    table->sortByColumn(ContactListModel::NameColumn, Qt::AscendingOrder);
    waitUntil([&] { return !list->isUpdating(); }, 120'000);

    // The bulk buttons over the whole list.
    heartbeat.start();
    for (QPushButton *button : {view.selectNoneButton(), view.selectAllButton(), view.invertButton(),
                                view.invertButton()}) {
        start = monotonicMs();
        const double startCpu = threadCpuMs();
        button->click();
        run.selectMaxClickMs = std::max(run.selectMaxClickMs, monotonicMs() - start);
        run.selectMaxClickCpuMs = std::max(run.selectMaxClickCpuMs, threadCpuMs() - startCpu);
        spin(150);
    }
    run.selectStallMs = heartbeat.stop();
    run.selectStallCpuMs = heartbeat.longestGapCpuMs();
    run.busyStallsOver50 += heartbeat.busyCountAbove(50);
    return run;
}

template<typename Field>
void report(const char *what, const std::vector<Run> &runs, Field field)
{
    std::vector<double> values;
    for (const Run &run : runs)
        values.push_back(run.*field);
    std::printf("  %-44s median %7.1f   max %7.1f\n", what, median(values), maximum(values));
}

} // namespace

int main(int argc, char *argv[])
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    int runs = 5;
    int contacts = 100'000;
    int keyIntervalMs = 80;
    const QStringList args = QApplication::arguments();
    for (qsizetype i = 1; i + 1 < args.size(); ++i) {
        if (args.at(i) == u"--runs")
            runs = args.at(++i).toInt();
        else if (args.at(i) == u"--contacts")
            contacts = args.at(++i).toInt();
        else if (args.at(i) == u"--key-interval")
            keyIntervalMs = args.at(++i).toInt();
    }

    QTemporaryDir dir;
    const QString csv = dir.filePath(u"Contacts.csv"_s);
    {
        QFile file(csv);
        if (!file.open(QIODevice::WriteOnly) || file.write(csvFile(contacts)) < 0) {
            std::fprintf(stderr, "cannot write %s\n", qPrintable(csv));
            return 1;
        }
    }

    AppModel model(AppModel::Options{dir.filePath(u"settings.ini"_s), u"US"_s});
    MainWindow window(model);
    window.show();
    if (!QTest::qWaitForWindowExposed(&window)) {
        std::fprintf(stderr, "window not exposed\n");
        return 1;
    }
    const double openStart = monotonicMs();
    model.open({csv});
    if (!waitUntil([&] { return !model.isLoading() && model.file(); }, 600'000)) {
        std::fprintf(stderr, "the contacts did not load\n");
        return 1;
    }
    const double loadedMs = monotonicMs() - openStart;
    // The preview of the whole list is rendered on a worker; it is left to finish so that it
    // does not compete with the runs for the two processors.
    waitUntil([&] { return !model.isPreviewPending(); }, 600'000);
    // What the loader's thread adds to a load for choosing contacts, timed here once.
    double start = monotonicMs();
    const QList<qint64> duplicates = ContactDuplicates::find(model.file()->records);
    const double duplicatesMs = monotonicMs() - start;
    start = monotonicMs();
    const QList<quint64> fingerprints = ContactChoice::fingerprints(model.file()->records);
    const double fingerprintsMs = monotonicMs() - start;
    start = monotonicMs();
    const ContactSearch::Index index = ContactSearch::Index::build(model.file()->records);
    const double indexMs = monotonicMs() - start;

    Sidebar *sidebar = window.content()->sidebar();
    const double viewStart = monotonicMs();
    sidebar->showContacts();
    ContactsDialog *view = sidebar->contactsDialog();
    if (!QTest::qWaitForWindowExposed(view))
        std::fprintf(stderr, "the Contacts view was not exposed\n");
    waitUntil([&] { return !view->listModel()->isUpdating(); }, 600'000);
    const double foldedMs = monotonicMs() - viewStart;
    spin(300);

    std::printf("%d contacts (%lld with an address, %lld duplicates); loaded in %.0f ms, of which "
                "finding the duplicates took %.0f ms and the fingerprints %.0f ms (timed again on "
                "the main thread); Contacts view ready (list folded for searching) in %.0f ms "
                "(the folding alone: %.0f ms)\n",
                contacts, qlonglong(model.addressedCount()), qlonglong(model.duplicateCount()),
                loadedMs, duplicatesMs, fingerprintsMs, foldedMs, indexMs);
    if (duplicates != model.duplicateOf() || fingerprints.size() != contacts
        || index.size() != contacts)
        std::fprintf(stderr, "the facts timed here differ from the model's\n");

    std::vector<Run> results;
    for (int run = 0; run < runs; ++run)
        results.push_back(benchRun(*view, keyIntervalMs));

    std::printf("%d runs; main-thread stalls are the longest heartbeat interval (%d ms beat), "
                "\"cpu\" the main thread's own time in it:\n",
                runs, heartbeatMs);
    std::printf("typing \"%s\" (%lld keys, one every %d ms; %d contacts shown at the end):\n",
                qPrintable(typedText), qlonglong(typedText.size()), keyIntervalMs,
                results.empty() ? 0 : results.front().shownAfterTyping);
    report("longest main-thread stall (ms)", results, &Run::typeStallMs);
    report("  its main-thread cpu (ms)", results, &Run::typeStallCpuMs);
    report("longest key (ms)", results, &Run::typeKeyMaxMs);
    report("  the most main-thread cpu of a key (ms)", results, &Run::typeKeyMaxCpuMs);
    report("median key (ms)", results, &Run::typeKeyMedianMs);
    report("rows shown, after the last key (ms)", results, &Run::typeResultAfterLastKeyMs);
    std::printf("erasing it one Backspace at a time:\n");
    report("longest main-thread stall (ms)", results, &Run::eraseStallMs);
    report("  its main-thread cpu (ms)", results, &Run::eraseStallCpuMs);
    report("rows shown, after the last key (ms)", results, &Run::eraseResultAfterLastKeyMs);
    std::printf("scrolling top to bottom in 100 steps:\n");
    report("longest main-thread stall (ms)", results, &Run::scrollStallMs);
    report("  its main-thread cpu (ms)", results, &Run::scrollStallCpuMs);
    std::printf("sorting by City, then Name descending and ascending:\n");
    report("longest main-thread stall (ms)", results, &Run::sortStallMs);
    report("  its main-thread cpu (ms)", results, &Run::sortStallCpuMs);
    report("City sort shown after the click (ms)", results, &Run::sortCityMs);
    std::printf("Select None, Select All, Invert, Invert over every contact:\n");
    report("longest main-thread stall (ms)", results, &Run::selectStallMs);
    report("  its main-thread cpu (ms)", results, &Run::selectStallCpuMs);
    report("longest click (ms)", results, &Run::selectMaxClickMs);
    report("  the most main-thread cpu of a click (ms)", results, &Run::selectMaxClickCpuMs);
    report("stalls over 50 ms with over 50 ms of cpu, all", results, &Run::busyStallsOver50);

    // The idle noise of this machine, for comparison.
    Heartbeat idle(heartbeatMs);
    idle.start();
    spin(3000);
    std::printf("idle, 3 s: longest interval %.1f ms\n", idle.stop());
    return 0;
}
