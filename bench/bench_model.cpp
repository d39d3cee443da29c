// SPDX-License-Identifier: MIT
// How long the application model holds up the main thread, and how soon a new preview is
// ready, with large contact lists. Hand-run (QT_QPA_PLATFORM=offscreen):
//
//   quillo-bench-model [--runs N] [--skip-open] [--skip-style] [--skip-pages]
//
// A 1 ms heartbeat timer runs on the main thread; the longest gap between two beats while an
// action and everything it starts are under way is how long the window would have frozen.
// Each scenario runs several times and the medians are printed.
//
// Pages: with 1,000, 5,000 and 50,000 contacts, the view on a page in the middle of the sheet,
// the sheet and the style are changed in turn; for each change, when the model has the pages
// in view drawn (previewDraft, or the whole sheet when it is short) and when it has the whole
// sheet. (quillo-bench-window --pages measures the same in the window, up to the pages on
// screen.)
#include "Heartbeat.h"
#include "contacts/ContactLoader.h"
#include "model/AppModel.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QGuiApplication>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <vector>

using namespace Qt::StringLiterals;

namespace {

// The heartbeat's interval.
constexpr int heartbeatMs = 1;

QList<ContactRecord> addressedRecords(int count)
{
    QList<ContactRecord> records;
    records.reserve(count);
    for (int i = 0; i < count; ++i) {
        PostalAddress address;
        address.streetLines = {u"%1 Main Street"_s.arg(i + 1)};
        address.city = u"Springfield"_s;
        address.state = u"MA"_s;
        address.postalCode = u"01%1"_s.arg(i % 1000, 3, 10, QLatin1Char('0'));
        ContactRecord record = ContactRecord::build(
            {.first = u"First%1"_s.arg(i), .last = u"Family%1"_s.arg(i)}, address, {},
            address.streetLines.first() + u"\nSpringfield, MA "_s + address.postalCode);
        record.id = i;
        records.append(record);
    }
    return records;
}

QByteArray vCardFile(int cards)
{
    QByteArray data;
    data.reserve(cards * 160);
    for (int i = 0; i < cards; ++i) {
        data += "BEGIN:VCARD\r\nVERSION:3.0\r\nN:Family" + QByteArray::number(i) + ";First"
            + QByteArray::number(i) + ";;;\r\nFN:First" + QByteArray::number(i) + " Family"
            + QByteArray::number(i) + "\r\nADR;TYPE=HOME:;;" + QByteArray::number(i + 1)
            + " Main Street;Springfield;MA;01" + QByteArray::number(100 + i % 900)
            + ";\r\nEND:VCARD\r\n";
    }
    return data;
}

struct StyleRun
{
    double callMs = 0;    // the setStyle() call itself
    double maxGapMs = 0;  // longest main-thread stall until the preview is ready
    double previewMs = 0; // from the change to the new preview
    double gapCpuMs = 0;  // the main thread's processor time within the longest stall
};

// Changes the style `runs` times with `count` contacts loaded.
std::vector<StyleRun> styleChanges(const QString &settingsPath, int count, int runs)
{
    AppModel model(AppModel::Options{settingsPath, u"US"_s});
    model.setFile(LoadedFile{{u"/tmp/Bench.vcf"_s}, addressedRecords(count)});
    model.refreshPreview();
    if (!waitUntil([&] { return !model.isPreviewPending(); }, 120'000))
        std::fprintf(stderr, "first preview did not finish\n");

    std::vector<StyleRun> results;
    Heartbeat heartbeat(heartbeatMs);
    for (int run = 0; run < runs; ++run) {
        LabelStyle style = model.style();
        style.boldFirstLine = !style.boldFirstLine;
        style.fontSize = 9 + run % 4;
        style.autoSize = run % 2 == 0;

        heartbeat.start();
        QCoreApplication::processEvents(); // let the heartbeat settle
        QElapsedTimer clock;
        clock.start();
        model.setStyle(style);
        StyleRun result;
        result.callMs = double(clock.nsecsElapsed()) / 1e6;
        if (!waitUntil([&] { return !model.isPreviewPending(); }, 120'000))
            std::fprintf(stderr, "preview did not finish\n");
        result.previewMs = double(clock.nsecsElapsed()) / 1e6;
        result.maxGapMs = heartbeat.stop();
        result.gapCpuMs = heartbeat.longestGapCpuMs();
        results.push_back(result);
    }
    return results;
}

void reportStyle(int count, const std::vector<StyleRun> &runs)
{
    std::vector<double> call, gap, cpu, preview;
    for (const StyleRun &run : runs) {
        call.push_back(run.callMs);
        gap.push_back(run.maxGapMs);
        cpu.push_back(run.gapCpuMs);
        preview.push_back(run.previewMs);
    }
    std::printf("style change, %5d contacts: setStyle %6.2f ms, longest stall %6.2f ms "
                "(busy %5.2f ms of it), preview ready %7.1f ms (medians of %zu; worst stall "
                "%.2f ms)\n",
                count, median(call), median(gap), median(cpu), median(preview), runs.size(),
                *std::max_element(gap.begin(), gap.end()));
}

// Changes the sheet and the style in turn `runs` times with `count` contacts loaded and the
// view on a page in the middle.
void pageChanges(const QString &settingsPath, int count, int runs)
{
    AppModel model(AppModel::Options{settingsPath, u"US"_s});
    model.setTemplateID(u"5160"_s);
    model.setFile(LoadedFile{{u"/tmp/Bench.vcf"_s}, addressedRecords(count)});
    model.refreshPreview();
    if (!waitUntil([&] { return !model.isPreviewPending(); }, 600'000))
        std::fprintf(stderr, "first preview did not finish\n");
    const qint64 middle = count / 30 / 2;
    model.setPreviewFocus(middle, middle + 1);

    QElapsedTimer clock;
    double firstMs = -1;
    const auto firstShown = [&] {
        if (firstMs < 0
            && ((model.previewDraft() && model.isPreviewDraftCurrent()) || !model.isPreviewPending()))
            firstMs = double(clock.nsecsElapsed()) / 1e6;
    };
    QObject::connect(&model, &AppModel::previewDraftChanged, &model, firstShown);
    QObject::connect(&model, &AppModel::previewPDFChanged, &model, firstShown);

    std::vector<double> call, first, whole, gap, cpu;
    Heartbeat heartbeat(heartbeatMs);
    for (int run = 0; run < runs; ++run) {
        heartbeat.start();
        QCoreApplication::processEvents();
        firstMs = -1;
        clock.start();
        if (run % 2 == 0) {
            model.setTemplateID(run % 4 == 0 ? u"5161"_s : u"5160"_s);
        } else {
            LabelStyle style = model.style();
            style.boldFirstLine = !style.boldFirstLine;
            model.setStyle(style);
        }
        call.push_back(double(clock.nsecsElapsed()) / 1e6);
        if (!waitUntil([&] { return !model.isPreviewPending(); }, 600'000))
            std::fprintf(stderr, "preview did not finish\n");
        whole.push_back(double(clock.nsecsElapsed()) / 1e6);
        first.push_back(firstMs);
        gap.push_back(heartbeat.stop());
        cpu.push_back(heartbeat.longestGapCpuMs());
    }
    std::printf("pages in view, %5d contacts: change %6.2f ms, pages in view drawn after %7.1f "
                "ms (worst %7.1f), whole sheet after %7.1f ms, longest stall %6.2f ms (busy "
                "%5.2f ms of it) (medians of %d)\n",
                count, median(call), median(first), *std::max_element(first.begin(), first.end()),
                median(whole), median(gap), median(cpu), runs);
}

// Opens a file of `cards` vCards `runs` times in a row (each load replaces the last).
void openLargeFile(const QTemporaryDir &dir, int cards, int runs)
{
    const QString path = dir.filePath(u"Large.vcf"_s);
    {
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly) || file.write(vCardFile(cards)) < 0) {
            std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
            return;
        }
    }
    AppModel model(AppModel::Options{dir.filePath(u"open.ini"_s), u"US"_s});
    std::vector<double> openCall, loadGap, loadMs, previewGap, previewMs, gapCpu;
    Heartbeat heartbeat(heartbeatMs);
    for (int run = 0; run < runs; ++run) {
        heartbeat.start();
        QCoreApplication::processEvents();
        QElapsedTimer clock;
        clock.start();
        model.open({path});
        openCall.push_back(double(clock.nsecsElapsed()) / 1e6);
        if (!waitUntil([&] { return !model.isLoading(); }, 600'000))
            std::fprintf(stderr, "load did not finish\n");
        loadMs.push_back(double(clock.nsecsElapsed()) / 1e6);
        loadGap.push_back(heartbeat.stop());
        double busy = heartbeat.longestGapCpuMs();

        heartbeat.start();
        if (!waitUntil([&] { return !model.isPreviewPending(); }, 600'000))
            std::fprintf(stderr, "preview did not finish\n");
        previewMs.push_back(double(clock.nsecsElapsed()) / 1e6);
        previewGap.push_back(heartbeat.stop());
        if (previewGap.back() > loadGap.back())
            busy = heartbeat.longestGapCpuMs();
        gapCpu.push_back(busy);
        if (!model.file() || model.file()->records.size() != cards)
            std::fprintf(stderr, "unexpected load result\n");
    }
    std::printf("open %d cards: open() %5.2f ms, loaded after %7.1f ms with longest stall "
                "%6.2f ms, preview after %7.1f ms with longest stall %6.2f ms (busy %5.2f ms "
                "of the longest) (medians of %d; worst stall %.2f ms)\n",
                cards, median(openCall), median(loadMs), median(loadGap), median(previewMs),
                median(previewGap), median(gapCpu), runs,
                std::max(*std::max_element(loadGap.begin(), loadGap.end()),
                         *std::max_element(previewGap.begin(), previewGap.end())));
}

} // namespace

int main(int argc, char *argv[])
{
    QGuiApplication app(argc, argv);
    QStringList args = QCoreApplication::arguments().mid(1);
    int runs = 7;
    bool skipOpen = false;
    bool skipStyle = false;
    bool skipPages = false;
    for (qsizetype i = 0; i < args.size(); ++i) {
        if (args.at(i) == u"--runs" && i + 1 < args.size())
            runs = std::max(1, args.at(++i).toInt());
        else if (args.at(i) == u"--skip-open")
            skipOpen = true;
        else if (args.at(i) == u"--skip-style")
            skipStyle = true;
        else if (args.at(i) == u"--skip-pages")
            skipPages = true;
    }

    QTemporaryDir dir;
    if (!dir.isValid())
        return 1;
    if (!skipStyle) {
        for (const int count : {1000, 5000})
            reportStyle(count, styleChanges(dir.filePath(u"style-%1.ini"_s.arg(count)), count, runs));
    }
    if (!skipPages) {
        for (const int count : {1000, 5000, 50'000})
            pageChanges(dir.filePath(u"pages-%1.ini"_s.arg(count)), count, runs);
    }
    if (!skipOpen)
        openLargeFile(dir, 50'000, std::max(1, runs / 2));
    return 0;
}
