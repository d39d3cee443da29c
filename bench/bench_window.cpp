// SPDX-License-Identifier: MIT
// How soon the window is ready for a drop after launch, and whether typing in the layout
// editor stalls the main thread with a large contact list loaded. Hand-run
// (QT_QPA_PLATFORM=offscreen is the default):
//
//   quillo-bench-window [--runs N] [--contacts N] [--keys N] [--key-interval MS] [--picture]
//                       [--skip-launch] [--skip-typing] [--skip-settings] [--pages]
//
// Launch: each run starts a fresh process with its own empty HOME and XDG folders.
//   - "in-process": this program again, building the window the way `quillo` does; ready is
//     the first pass of the event loop after the window is shown, exposed and painted, with
//     the content accepting drops.
//   - "quillo": the real binary. Its readiness is seen from outside through the hand-over
//     socket: a design file is handed over as soon as the socket listens, and ready is when
//     the imported design appears in the designs folder, which happens only once the running
//     event loop has taken the files, as it would a drop. That includes reading and writing
//     one small design file.
//   Times count from just before the process is started.
//
// Typing: the window with the contacts of a generated CSV file (every one with an address)
// loaded through the model's open path; then characters are typed into the real layout
// editor, one key per interval, driven by a timer so the event loop runs between keys. A 5 ms
// heartbeat timer records every interval between its beats; an interval well above 5 ms is
// a stall. For the longest one the main thread's own processor time is printed too: far below
// the stall means the thread was waiting (for a processor on a busy machine, or a lock), not
// working. With --picture the style carries a 512-pixel photograph-like picture.
//
// Pages (--pages): the window with 1,000, 5,000 and 50,000 generated contacts on Avery 5160,
// the preview scrolled to a page in the middle; the sheet and the style are changed in turn.
// For each change: when the preview shows the pages in view of the new state drawn (the old
// pages covered them until then), when it shows the whole sheet, and the longest stall of
// the main thread until then. Target: the pages in view within 150 ms of the change.
//
// Settings: the same typing with a picture in the style and the user's real settings store,
// but with no contacts loaded, so no preview is made and what stalls the main thread is the
// storing of the changed style (and the key handling itself). Target: no stall over 16 ms.
#include "Heartbeat.h"
#include "designs/DesignLibrary.h"
#include "designs/SavedDesign.h"
#include "labels/LabelStyle.h"
#include "labels/LabelTemplate.h"
#include "model/AppModel.h"
#include "model/Settings.h"
#include "ui/DesignPanel.h"
#include "ui/MainWindow.h"
#include "ui/PreviewPane.h"
#include "ui/Theme.h"
#include "ui/WidgetDialogs.h"

#include <QApplication>
#include <QBuffer>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QLocalSocket>
#include <QProcess>
#include <QRandomGenerator>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>
#include <QTimer>
#include <QWindow>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <sys/stat.h>
#include <vector>

using namespace Qt::StringLiterals;

namespace {

double maximum(const std::vector<double> &values)
{
    return values.empty() ? 0 : *std::max_element(values.begin(), values.end());
}

// Runs the event loop for `ms` (QTest::qWait would sleep between passes and hold up the
// heartbeat).
void spin(int ms)
{
    QEventLoop loop;
    QTimer::singleShot(ms, Qt::PreciseTimer, &loop, &QEventLoop::quit);
    loop.exec();
}

// Empty HOME and XDG folders under `root`, so nothing of the user's is read or written.
QProcessEnvironment privateEnvironment(const QString &root)
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    const auto folder = [&root](const QString &name) {
        const QString path = root + u'/' + name;
        QDir().mkpath(path);
        return path;
    };
    env.insert(u"HOME"_s, folder(u"home"_s));
    env.insert(u"XDG_CONFIG_HOME"_s, folder(u"config"_s));
    env.insert(u"XDG_DATA_HOME"_s, folder(u"data"_s));
    env.insert(u"XDG_CACHE_HOME"_s, folder(u"cache"_s));
    const QString runtime = folder(u"runtime"_s);
    ::chmod(QFile::encodeName(runtime).constData(), 0700); // Qt ignores a runtime folder others can read
    env.insert(u"XDG_RUNTIME_DIR"_s, runtime);
    if (!env.contains(u"QT_QPA_PLATFORM"_s))
        env.insert(u"QT_QPA_PLATFORM"_s, u"offscreen"_s);
    return env;
}

// ---- Launch ------------------------------------------------------------------------------------

// The child side of the in-process launch: builds the window as `quillo` does and prints, on
// the monotonic clock, when main() began, when the application object, the window and the
// first ready pass of the event loop were done.
int launchChild(int argc, char *argv[], double mainMs)
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(u"Quillo"_s);
    QApplication::setOrganizationName(u"Quillo"_s);
    QGuiApplication::setDesktopFileName(u"quillo"_s);
    const double appMs = monotonicMs();

    Theme::followDesktop(app);
    AppModel &model = AppModel::shared();
    MainWindow window(model);
    WidgetDialogs dialogs(&window);
    model.setDialogService(&dialogs);
    const double builtMs = monotonicMs();

    // Painted at least once and exposed: what the user sees is on screen.
    struct PaintSpy : QObject
    {
        bool painted = false;
        bool eventFilter(QObject *, QEvent *event) override
        {
            if (event->type() == QEvent::Paint)
                painted = true;
            return false;
        }
    } spy;
    window.installEventFilter(&spy);
    window.show();

    double readyMs = 0;
    QTimer poll;
    poll.setInterval(0);
    QObject::connect(&poll, &QTimer::timeout, &app, [&] {
        const QWindow *handle = window.windowHandle();
        if (!spy.painted || !handle || !handle->isExposed() || !window.isVisible()
            || !window.content()->acceptDrops())
            return;
        readyMs = monotonicMs();
        poll.stop();
        QApplication::quit();
    });
    poll.start();
    QTimer::singleShot(20'000, &app, &QApplication::quit);
    QApplication::exec();
    model.setDialogService(nullptr);
    if (readyMs == 0)
        return 2;
    std::printf("%.3f %.3f %.3f %.3f\n", mainMs, appMs, builtMs, readyMs);
    return 0;
}

struct LaunchRun
{
    double mainMs = 0;  // until main() began (process creation, loading the libraries)
    double appMs = 0;   // until the application object existed
    double builtMs = 0; // until the model and the window were built
    double readyMs = 0; // until ready for a drop
};

std::optional<LaunchRun> launchInProcess(const QString &root)
{
    QProcess process;
    process.setProcessEnvironment(privateEnvironment(root));
    process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    const double startMs = monotonicMs();
    process.start(QCoreApplication::applicationFilePath(), {u"--launch-child"_s});
    if (!process.waitForFinished(30'000) || process.exitCode() != 0)
        return std::nullopt;
    const QList<QByteArray> fields = process.readAllStandardOutput().trimmed().split(' ');
    if (fields.size() != 4)
        return std::nullopt;
    return LaunchRun{fields[0].toDouble() - startMs, fields[1].toDouble() - startMs,
                     fields[2].toDouble() - startMs, fields[3].toDouble() - startMs};
}

std::optional<double> launchQuillo(const QString &root, const QString &designFile)
{
    const QProcessEnvironment env = privateEnvironment(root);
    const QString socketName = env.value(u"XDG_RUNTIME_DIR"_s) + u"/quillo-window.socket"_s;
    const QString imported = env.value(u"XDG_DATA_HOME"_s) + u"/Quillo/Designs/Bench Launch.quillo"_s;

    QProcess process;
    process.setProcessEnvironment(env);
    process.setProcessChannelMode(QProcess::ForwardedChannels);
    const double startMs = monotonicMs();
    process.start(QStringLiteral(QUILLO_APP), {});
    if (!process.waitForStarted(10'000))
        return std::nullopt;

    const auto stop = [&process] {
        process.terminate();
        if (!process.waitForFinished(5000)) {
            process.kill();
            process.waitForFinished(5000);
        }
    };
    // Hand the design over as soon as the window's socket listens.
    bool handedOver = false;
    while (!handedOver && monotonicMs() - startMs < 20'000
           && process.state() == QProcess::Running) {
        QLocalSocket socket;
        socket.connectToServer(socketName);
        if (socket.waitForConnected(100)) {
            socket.write("[\"" + QFile::encodeName(designFile) + "\"]");
            socket.waitForBytesWritten(1000);
            socket.disconnectFromServer();
            if (socket.state() != QLocalSocket::UnconnectedState)
                socket.waitForDisconnected(1000);
            handedOver = true;
        } else {
            QThread::usleep(200);
        }
    }
    std::optional<double> readyMs;
    while (handedOver && monotonicMs() - startMs < 20'000) {
        if (QFileInfo::exists(imported)) {
            readyMs = monotonicMs() - startMs;
            break;
        }
        QThread::usleep(200);
    }
    stop();
    return readyMs;
}

void benchLaunch(const QTemporaryDir &dir, int runs)
{
    SavedDesign design;
    design.name = u"Bench Launch"_s;
    design.labelType = LabelTemplate::all().constFirst().id;
    const QString designFile = dir.filePath(u"Bench Launch.quillo"_s);
    if (!DesignLibrary::write(design, designFile)) {
        std::fprintf(stderr, "cannot write the design file\n");
        return;
    }

    std::vector<double> mainMs, appMs, builtMs, readyMs, quilloMs;
    for (int run = 0; run < runs; ++run) {
        const QString root = dir.filePath(u"launch-%1"_s.arg(run));
        if (const std::optional<LaunchRun> result = launchInProcess(root + u"-in"_s)) {
            mainMs.push_back(result->mainMs);
            appMs.push_back(result->appMs);
            builtMs.push_back(result->builtMs);
            readyMs.push_back(result->readyMs);
        } else {
            std::fprintf(stderr, "in-process launch %d failed\n", run);
        }
        if (const std::optional<double> ready = launchQuillo(root + u"-app"_s, designFile))
            quilloMs.push_back(*ready);
        else
            std::fprintf(stderr, "quillo launch %d did not get ready\n", run);
    }
    std::printf("launch, in-process (%zu runs): main() at %6.1f ms, application %6.1f ms, "
                "window built %6.1f ms, ready for a drop %6.1f ms (median); ready max %6.1f ms\n",
                readyMs.size(), median(mainMs), median(appMs), median(builtMs), median(readyMs),
                maximum(readyMs));
    std::printf("launch, quillo binary (%zu runs): design handed over at launch imported after "
                "%6.1f ms (median), max %6.1f ms\n",
                quilloMs.size(), median(quilloMs), maximum(quilloMs));
}

// ---- Typing ------------------------------------------------------------------------------------

// A beat every 5 ms: an interval well above that is a stall.
constexpr int heartbeatMs = 5;

QByteArray csvFile(int contacts)
{
    QByteArray data = "First Name,Last Name,Street,City,State,ZIP\n";
    data.reserve(contacts * 60);
    for (int i = 0; i < contacts; ++i) {
        data += "First" + QByteArray::number(i) + ",Family" + QByteArray::number(i) + ","
            + QByteArray::number(i + 1) + " Main Street,Springfield,MA,01"
            + QByteArray::number(100 + i % 900) + "\n";
    }
    return data;
}

// A picture as large as a style holds one (512 pixels, the normalised maximum) and as hard
// to compress as a photograph: PNG bytes of several hundred kilobytes.
QByteArray photographLikePicture()
{
    QImage image(512, 512, QImage::Format_RGB32);
    QRandomGenerator random(7);
    for (int y = 0; y < image.height(); ++y) {
        auto *line = reinterpret_cast<QRgb *>(image.scanLine(y));
        for (int x = 0; x < image.width(); ++x)
            line[x] = qRgb(int(random.bounded(256)), (x + y) % 256, int(random.bounded(256)));
    }
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return LabelImage::normalizedPNG(png).value_or(QByteArray());
}

// What is typed at the end of the layout in each run: 60 characters.
const QString typedText = u"\nDear {First Name} {Last Name}, see you in {City}, {State}!!"_s;

struct TypingRun
{
    double longestStallMs = 0;
    double longestStallCpuMs = 0;
    double medianIntervalMs = 0;
    int stallsOver50 = 0;
    int busyStallsOver50 = 0;
    std::vector<double> keyMs;       // each key press and release, processed
    std::vector<double> keyCpuMs;    // the main thread's processor time for each key
    double previewAfterLastKeyMs = 0;
    double longestPreviewHandlingMs = 0; // the window taking one new preview
    int previews = 0;
};

// Types `text` into the editor, one key every `keyIntervalMs` (timer-driven, so the event loop
// runs between keys), recording each key's processing time.
void typeKeys(QWidget *editor, const QString &text, int keyIntervalMs, TypingRun &result,
              double &lastKeyMs)
{
    qsizetype next = 0;
    QTimer typist;
    typist.setTimerType(Qt::PreciseTimer);
    typist.setInterval(keyIntervalMs);
    QObject::connect(&typist, &QTimer::timeout, [&] {
        if (next >= text.size()) {
            typist.stop();
            return;
        }
        const QChar c = text.at(next++);
        const double start = monotonicMs();
        const double startCpu = threadCpuMs();
        if (c == u'\n')
            QTest::keyClick(editor, Qt::Key_Return);
        else
            QTest::keyClick(editor, char(c.unicode()));
        lastKeyMs = monotonicMs();
        result.keyMs.push_back(lastKeyMs - start);
        result.keyCpuMs.push_back(threadCpuMs() - startCpu);
    });
    typist.start();
    waitUntil([&] { return next >= text.size() && !typist.isActive(); }, 600'000);
}

std::vector<TypingRun> benchTyping(const QTemporaryDir &dir, int contacts, int keys,
                                   int keyIntervalMs, int runs, bool picture)
{
    const QString csv = dir.filePath(u"Contacts %1.csv"_s.arg(contacts));
    {
        QFile file(csv);
        if (!file.open(QIODevice::WriteOnly) || file.write(csvFile(contacts)) < 0) {
            std::fprintf(stderr, "cannot write %s\n", qPrintable(csv));
            return {};
        }
    }

    // The user's own settings store (under the private HOME), as the application uses it.
    AppModel model(AppModel::Options{QString(), u"US"_s});
    // Around the window's own handling of a new preview: connected before and after the
    // window, so the two slots run first and last.
    double handlingStart = 0;
    double longestHandling = 0;
    int previews = 0;
    QObject::connect(&model, &AppModel::previewPDFChanged, [&] { handlingStart = monotonicMs(); });
    MainWindow window(model);
    WidgetDialogs dialogs(&window);
    model.setDialogService(&dialogs);
    QObject::connect(&model, &AppModel::previewPDFChanged, [&] {
        longestHandling = std::max(longestHandling, monotonicMs() - handlingStart);
        ++previews;
    });
    window.show();
    if (!QTest::qWaitForWindowExposed(&window)) {
        std::fprintf(stderr, "window not exposed\n");
        return {};
    }

    model.open({csv});
    if (!waitUntil([&] { return !model.isLoading() && model.file() && !model.isPreviewPending()
                                && model.previewPDF(); },
                   120'000)
        || model.file()->records.size() != contacts || model.file()->addressedCount() != contacts) {
        std::fprintf(stderr, "the contacts did not load\n");
        return {};
    }
    spin(500); // let the preview view lay out and draw the first pages

    LayoutEditor *editor = window.content()->designPanel()->layoutEditor();
    window.activateWindow();
    editor->setFocus(Qt::OtherFocusReason);
    const QString startLayout = model.style().layout;
    if (picture) {
        LabelStyle style = model.style();
        style.imagePNG = photographLikePicture();
        model.setStyle(style);
    }

    std::vector<TypingRun> results;
    Heartbeat heartbeat(heartbeatMs);
    for (int run = 0; run < runs; ++run) {
        // Every run starts from the same layout, with its preview shown.
        LabelStyle style = model.style();
        style.layout = startLayout;
        model.setStyle(style);
        waitUntil([&] { return !model.isPreviewPending(); }, 120'000);
        spin(300);
        QTest::keyClick(editor, Qt::Key_End, Qt::ControlModifier);

        TypingRun result;
        const QString text = typedText.left(keys);
        longestHandling = 0;
        previews = 0;
        double lastKeyMs = 0;
        heartbeat.start();
        typeKeys(editor, text, keyIntervalMs, result, lastKeyMs);
        if (!waitUntil([&] { return !model.isPreviewPending(); }, 120'000))
            std::fprintf(stderr, "the last preview did not arrive\n");
        result.previewAfterLastKeyMs = monotonicMs() - lastKeyMs;
        spin(300); // the view draws the new pages
        heartbeat.stop();

        if (model.style().layout != startLayout + text)
            std::fprintf(stderr, "the layout is not what was typed\n");
        std::vector<double> gaps = heartbeat.gaps();
        result.longestStallMs = heartbeat.longestGapMs();
        result.longestStallCpuMs = heartbeat.longestGapCpuMs();
        result.medianIntervalMs = median(gaps);
        result.stallsOver50 = heartbeat.countAbove(50);
        result.busyStallsOver50 = heartbeat.busyCountAbove(50);
        result.longestPreviewHandlingMs = longestHandling;
        result.previews = previews;
        results.push_back(result);
    }
    model.setDialogService(nullptr);
    return results;
}

// ---- Settings --------------------------------------------------------------------------------

// The window with no contacts, a picture in the style and the user's real settings store
// (under the private HOME); the layout editor gets `keys` characters, as in benchTyping.
// Besides the heartbeat, how long the changes took to reach the disk once typing ended.
struct SettingsRun
{
    TypingRun typing;
    double flushAfterLastKeyMs = 0; // the final flush, waited for on purpose
    qint64 storedBytes = 0;         // the settings file after the run
};

std::vector<SettingsRun> benchSettings(int keys, int keyIntervalMs, int runs)
{
    AppModel model(AppModel::Options{QString(), u"US"_s});
    MainWindow window(model);
    window.show();
    if (!QTest::qWaitForWindowExposed(&window)) {
        std::fprintf(stderr, "window not exposed\n");
        return {};
    }
    LabelStyle style = model.style();
    style.imagePNG = photographLikePicture();
    model.setStyle(style);
    model.settings().flush();
    LayoutEditor *editor = window.content()->designPanel()->layoutEditor();
    window.activateWindow();
    editor->setFocus(Qt::OtherFocusReason);
    const QString startLayout = model.style().layout;
    const QString settingsFile =
        QSettings(u"Quillo"_s, u"Quillo"_s).fileName(); // only its name is used

    std::vector<SettingsRun> results;
    Heartbeat heartbeat(heartbeatMs);
    for (int run = 0; run < runs; ++run) {
        style = model.style();
        style.layout = startLayout;
        model.setStyle(style);
        model.settings().flush();
        spin(300);
        QTest::keyClick(editor, Qt::Key_End, Qt::ControlModifier);

        SettingsRun result;
        double lastKeyMs = 0;
        heartbeat.start();
        typeKeys(editor, typedText.left(keys), keyIntervalMs, result.typing, lastKeyMs);
        spin(Settings::writeDelayMs + 500); // the coalesced write starts and lands meanwhile
        heartbeat.stop();
        const double flushStart = monotonicMs();
        model.settings().flush();
        result.flushAfterLastKeyMs = monotonicMs() - flushStart;
        result.storedBytes = QFileInfo(settingsFile).size();

        if (model.style().layout != startLayout + typedText.left(keys))
            std::fprintf(stderr, "the layout is not what was typed\n");
        if (Settings().labelStyle() != model.style())
            std::fprintf(stderr, "the stored style is not the typed one\n");
        result.typing.longestStallMs = heartbeat.longestGapMs();
        result.typing.longestStallCpuMs = heartbeat.longestGapCpuMs();
        result.typing.medianIntervalMs = median(heartbeat.gaps());
        results.push_back(result);
    }
    return results;
}

void reportSettings(int keys, int keyIntervalMs, const std::vector<SettingsRun> &runs)
{
    if (runs.empty())
        return;
    std::vector<double> stall, stallCpu, keyMax, keyCpuMax;
    std::printf("settings: typing %d keys every %d ms with a picture in the style, no contacts, "
                "the user's settings store (%zu runs):\n",
                keys, keyIntervalMs, runs.size());
    for (size_t i = 0; i < runs.size(); ++i) {
        const TypingRun &t = runs[i].typing;
        stall.push_back(t.longestStallMs);
        stallCpu.push_back(t.longestStallCpuMs);
        keyMax.push_back(maximum(t.keyMs));
        keyCpuMax.push_back(maximum(t.keyCpuMs));
        std::printf("  run %zu: longest stall %6.1f ms (busy %5.1f ms of it), key %5.2f ms median "
                    "%6.2f ms max; settings file %lld bytes, final flush %5.1f ms\n",
                    i + 1, t.longestStallMs, t.longestStallCpuMs, median(t.keyMs),
                    maximum(t.keyMs), static_cast<long long>(runs[i].storedBytes),
                    runs[i].flushAfterLastKeyMs);
    }
    std::printf("  longest stall per run: median %6.1f ms, max %6.1f ms (busy median %5.1f ms, "
                "max %5.1f ms); longest key: median %5.2f ms, max %5.2f ms (busy median %5.2f ms)\n",
                median(stall), maximum(stall), median(stallCpu), maximum(stallCpu),
                median(keyMax), maximum(keyMax), median(keyCpuMax));
}

void reportTyping(int contacts, int keys, int keyIntervalMs, const std::vector<TypingRun> &runs)
{
    if (runs.empty())
        return;
    std::vector<double> stall, stallCpu, interval, keyMedian, keyMax, keyCpuMedian, keyCpuMax,
        preview, handling;
    int over50 = 0, busyOver50 = 0, previews = 0;
    for (const TypingRun &run : runs) {
        stall.push_back(run.longestStallMs);
        stallCpu.push_back(run.longestStallCpuMs);
        interval.push_back(run.medianIntervalMs);
        keyMedian.push_back(median(run.keyMs));
        keyMax.push_back(maximum(run.keyMs));
        keyCpuMedian.push_back(median(run.keyCpuMs));
        keyCpuMax.push_back(maximum(run.keyCpuMs));
        preview.push_back(run.previewAfterLastKeyMs);
        handling.push_back(run.longestPreviewHandlingMs);
        over50 += run.stallsOver50;
        busyOver50 += run.busyStallsOver50;
        previews += run.previews;
    }
    std::printf("typing %d keys every %d ms, %d contacts (%zu runs):\n", keys, keyIntervalMs,
                contacts, runs.size());
    for (size_t i = 0; i < runs.size(); ++i) {
        std::printf("  run %zu: longest stall %6.1f ms (busy %5.1f ms of it), key %5.2f ms median "
                    "%6.2f ms max (busy %5.2f ms median, %5.2f ms max), %d previews shown (longest taken in %5.1f ms), final preview "
                    "%6.1f ms after the last key\n",
                    i + 1, runs[i].longestStallMs, runs[i].longestStallCpuMs, median(runs[i].keyMs),
                    maximum(runs[i].keyMs), median(runs[i].keyCpuMs), maximum(runs[i].keyCpuMs), runs[i].previews, runs[i].longestPreviewHandlingMs,
                    runs[i].previewAfterLastKeyMs);
    }
    std::printf("  longest stall per run: median %6.1f ms, max %6.1f ms (busy median %5.1f ms, "
                "max %5.1f ms); heartbeat interval median %5.2f ms; stalls over 50 ms: %d "
                "(%d of them busy over 50 ms)\n",
                median(stall), maximum(stall), median(stallCpu), maximum(stallCpu),
                median(interval), over50, busyOver50);
    std::printf("  key processing: median %5.2f ms, max %6.2f ms (busy median %5.2f ms, max "
                "%5.2f ms); preview handling by the window: "
                "median of longest %5.1f ms, max %5.1f ms (%d previews); final preview after the "
                "last key: median %6.1f ms, max %6.1f ms\n",
                median(keyMedian), maximum(keyMax), median(keyCpuMedian), maximum(keyCpuMax),
                median(handling), maximum(handling), previews,
                median(preview), maximum(preview));
}

// The machine's own noise: the longest heartbeat interval with nothing to do.
void reportIdle(int ms)
{
    Heartbeat heartbeat(heartbeatMs);
    heartbeat.start();
    spin(ms);
    heartbeat.stop();
    std::printf("idle %d ms: longest heartbeat interval %5.1f ms (busy %4.1f ms), median %4.2f ms\n",
                ms, heartbeat.longestGapMs(), heartbeat.longestGapCpuMs(), median(heartbeat.gaps()));
}

} // namespace

// ---- Pages in view -------------------------------------------------------------------------------

void benchPages(const QTemporaryDir &dir, int contacts, int runs)
{
    const QString csv = dir.filePath(u"Pages %1.csv"_s.arg(contacts));
    {
        QFile file(csv);
        if (!file.open(QIODevice::WriteOnly) || file.write(csvFile(contacts)) < 0) {
            std::fprintf(stderr, "cannot write %s\n", qPrintable(csv));
            return;
        }
    }
    AppModel model(AppModel::Options{QString(), u"US"_s});
    MainWindow window(model);
    WidgetDialogs dialogs(&window);
    model.setDialogService(&dialogs);
    window.resize(1280, 860);
    window.show();
    if (!QTest::qWaitForWindowExposed(&window)) {
        std::fprintf(stderr, "window not exposed\n");
        return;
    }
    model.setTemplateID(u"5160"_s);
    model.open({csv});
    if (!waitUntil([&] { return !model.isLoading() && model.file() && !model.isPreviewPending()
                                && model.previewPDF(); },
                   600'000)) {
        std::fprintf(stderr, "the contacts did not load\n");
        return;
    }
    PDFPreview *preview = window.findChild<PDFPreview *>();
    const int middle = contacts / 30 / 2;
    spin(500);
    preview->setPosition({middle, 0.2});
    spin(500);

    // Shown: the preview holds these bytes (shared, not copied) with its pages drawn.
    const auto shows = [&](const std::optional<QByteArray> &pdf) {
        return pdf && preview->lastData() && preview->lastData()->isSharedWith(*pdf)
               && !preview->isReading() && !preview->isCovered();
    };
    std::vector<double> first, whole, stall, busy;
    Heartbeat heartbeat(heartbeatMs);
    QTimer poll; // keeps the loop turning every millisecond while waiting
    poll.setTimerType(Qt::PreciseTimer);
    poll.start(1);
    for (int run = 0; run < runs; ++run) {
        heartbeat.start();
        spin(50);
        const double start = monotonicMs();
        if (run % 2 == 0) {
            model.setTemplateID(run % 4 == 0 ? u"5161"_s : u"5160"_s);
        } else {
            LabelStyle style = model.style();
            style.boldFirstLine = !style.boldFirstLine;
            model.setStyle(style);
        }
        double firstMs = -1;
        const bool done = waitUntil(
            [&] {
                if (firstMs < 0
                    && ((model.isPreviewDraftCurrent() && shows(model.previewDraft()))
                        || (!model.isPreviewPending() && shows(model.previewPDF()))))
                    firstMs = monotonicMs() - start;
                return !model.isPreviewPending() && shows(model.previewPDF());
            },
            600'000);
        if (!done)
            std::fprintf(stderr, "the preview did not finish\n");
        whole.push_back(monotonicMs() - start);
        first.push_back(firstMs);
        stall.push_back(heartbeat.stop());
        busy.push_back(heartbeat.longestGapCpuMs());
        std::printf("  %5d contacts, %s: pages in view shown after %7.1f ms, whole sheet after "
                    "%7.1f ms, longest stall %6.1f ms (busy %5.1f), page %d in view\n",
                    contacts, run % 2 == 0 ? "sheet" : "style", first.back(), whole.back(),
                    stall.back(), busy.back(), preview->position() ? preview->position()->page : -1);
        spin(200);
    }
    std::printf("pages in view, %5d contacts: shown after %7.1f ms (worst %7.1f), whole sheet "
                "after %7.1f ms, longest stall %6.1f ms (busy %5.1f) (medians of %d)\n",
                contacts, median(first), maximum(first), median(whole), median(stall),
                median(busy), runs);
}

int main(int argc, char *argv[])
{
    const double mainMs = monotonicMs();
    for (int i = 1; i < argc; ++i) {
        if (qstrcmp(argv[i], "--launch-child") == 0)
            return launchChild(argc, argv, mainMs);
    }

    // Everything below runs with empty HOME and XDG folders of its own.
    QTemporaryDir dir;
    if (!dir.isValid())
        return 1;
    const QProcessEnvironment env = privateEnvironment(dir.filePath(u"bench"_s));
    for (const QString &key : env.keys())
        qputenv(key.toLocal8Bit().constData(), env.value(key).toLocal8Bit());

    QApplication app(argc, argv);
    QApplication::setApplicationName(u"Quillo"_s);
    QApplication::setOrganizationName(u"Quillo"_s);
    const QStringList args = QCoreApplication::arguments().mid(1);
    int runs = 5;
    int contacts = 5000;
    int keys = int(typedText.size());
    int keyInterval = 80;
    bool skipLaunch = false;
    bool skipTyping = false;
    bool skipSettings = false;
    bool picture = false;
    bool pages = false;
    for (qsizetype i = 0; i < args.size(); ++i) {
        const bool hasValue = i + 1 < args.size();
        if (args.at(i) == u"--runs" && hasValue)
            runs = std::max(1, args.at(++i).toInt());
        else if (args.at(i) == u"--contacts" && hasValue)
            contacts = std::max(1, args.at(++i).toInt());
        else if (args.at(i) == u"--keys" && hasValue)
            keys = std::clamp(args.at(++i).toInt(), 1, int(typedText.size()));
        else if (args.at(i) == u"--key-interval" && hasValue)
            keyInterval = std::max(1, args.at(++i).toInt());
        else if (args.at(i) == u"--skip-launch")
            skipLaunch = true;
        else if (args.at(i) == u"--skip-typing")
            skipTyping = true;
        else if (args.at(i) == u"--skip-settings")
            skipSettings = true;
        else if (args.at(i) == u"--picture")
            picture = true;
        else if (args.at(i) == u"--pages")
            pages = true;
    }
    if (pages) {
        Theme::followDesktop(app);
        for (const int count : {1000, 5000, 50'000})
            benchPages(dir, count, runs);
        return 0;
    }

    if (!skipLaunch)
        benchLaunch(dir, std::max(runs, 5));
    if (!skipTyping || !skipSettings) {
        Theme::followDesktop(app);
        reportIdle(1000);
    }
    if (!skipSettings)
        reportSettings(keys, keyInterval, benchSettings(keys, keyInterval, runs));
    if (!skipTyping) {
        reportTyping(contacts, keys, keyInterval,
                     benchTyping(dir, contacts, keys, keyInterval, runs, picture));
    }
    return 0;
}
