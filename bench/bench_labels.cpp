// SPDX-License-Identifier: MIT
// A big mailing: 10,000 contacts on Avery 5160 with the default layout, automatic font size
// and a picture, written as a PDF and as a Word document. Targets: PDF within 2 s, .docx
// within 1 s, peak memory under 400 MB (measure with /usr/bin/time -v).
#include "contacts/ContactRecord.h"
#include "labels/LabelDocx.h"
#include "labels/LabelLayout.h"
#include "labels/LabelPDF.h"

#include <QBuffer>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>

#include <benchmark/benchmark.h>

namespace {

constexpr int contactCount = 10'000;

// Rows that vary the way real address books do: names and streets of different lengths, some
// with a second street line, so that font sizing has real work.
QList<QStringList> labels()
{
    static const QStringList first = {"Ann", "Bartholomew", "Chen", "Dolores", "Emmanuelle",
                                      "Fritz", "Giovanna", "Hiroshi", "Ingrid", "Jo"};
    static const QStringList last = {"Lee", "Vandermeulen-Richardson", "Okafor", "Smith",
                                     "Castellanos", "Nguyen", "O'Brien", "Kowalczyk"};
    static const QStringList streets = {"1 Elm St", "4821 Northwest Old Settlers Boulevard",
                                        "77 Rue du Faubourg Saint-Honoré", "12 Oak Ave Apt 3B",
                                        "PO Box 1200"};
    const LabelStyle style;
    QList<QStringList> result;
    result.reserve(contactCount);
    for (int i = 0; i < contactCount; ++i) {
        QStringList row(ContactRecord::columnCount);
        row[2] = first.at(i % first.size());
        row[4] = last.at((i / 3) % last.size());
        const QString street = QString::number(i) + u' ' + streets.at(i % streets.size());
        row[16] = street + (i % 4 == 0 ? QStringLiteral("\nSuite 100") : QString())
                  + QStringLiteral("\nSpringfield, IL 627%1").arg(i % 100, 2, 10, QChar(u'0'));
        result.append(LabelLayout::resolve(style.layout, row));
    }
    return result;
}

std::optional<LabelImage> picture()
{
    QImage image(800, 533, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setBrush(QColor(200, 40, 40));
    painter.drawEllipse(image.rect().adjusted(20, 20, -20, -20));
    painter.end();
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "png");
    return LabelImage::fromPNG(LabelImage::normalizedPNG(bytes));
}

LabelStyle pinnedStyle()
{
    LabelStyle style;
    style.fontFamily = QStringLiteral("DejaVu Sans");
    return style;
}

void labelPDF(benchmark::State &state)
{
    const QList<QStringList> all = labels();
    const auto image = picture();
    const LabelTemplate t = LabelTemplate::named(QStringLiteral("5160"));
    const LabelStyle style = pinnedStyle();
    qsizetype bytes = 0;
    for (auto _ : state) {
        const QByteArray pdf = LabelPDF::make(all, t, style, image, false);
        bytes = pdf.size();
        benchmark::DoNotOptimize(pdf.constData());
    }
    state.counters["bytes"] = double(bytes);
}
BENCHMARK(labelPDF)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(5);

void labelDocx(benchmark::State &state)
{
    const QList<QStringList> all = labels();
    const auto image = picture();
    const LabelTemplate t = LabelTemplate::named(QStringLiteral("5160"));
    const LabelStyle style = pinnedStyle();
    qsizetype bytes = 0;
    for (auto _ : state) {
        const QByteArray docx = LabelDocx::make(all, t, style, image);
        bytes = docx.size();
        benchmark::DoNotOptimize(docx.constData());
    }
    state.counters["bytes"] = double(bytes);
}
BENCHMARK(labelDocx)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(5);

// Font sizing alone: where most of the PDF's time would go without the width cache.
void fontSizes(benchmark::State &state)
{
    const QList<QStringList> all = labels();
    const LabelTemplate t = LabelTemplate::named(QStringLiteral("5160"));
    const LabelStyle style = pinnedStyle();
    const QSizeF box = LabelLayout::geometry(t.rect(0), t, true).text.size();
    for (auto _ : state) {
        LabelLayout::Measurer measurer;
        double sum = 0;
        for (const QStringList &lines : all)
            sum += LabelLayout::fontSize(lines, style, t, box, measurer);
        benchmark::DoNotOptimize(sum);
    }
}
BENCHMARK(fontSizes)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(5);

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
