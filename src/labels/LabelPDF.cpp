// SPDX-License-Identifier: MIT
#include "labels/LabelPDF.h"

#include "labels/LabelLayout.h"
#include "labels/SheetPainter.h"

#include <QBuffer>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>

#include <algorithm>

namespace LabelPDF {

namespace {

// 100 device units per point: fine enough that Qt's whole-pixel font sizes are exact to a
// hundredth of a point, so half-point sizes are drawn as chosen.
constexpr int resolution = 7200;

// Qt writes every page's MediaBox in whole points (A4 becomes 595 × 842), and flips its
// drawing about that rounded height. The box is written back with the page's true size
// (595.276 × 841.89 for A4), padded with spaces to the same length so that the offsets in
// the file's cross-reference table stay right; paintOffset() moves the drawing by what the
// rounding took, so every label lands where it belongs on the true page.
QByteArray mediaBox(QSizeF points)
{
    return "/MediaBox [0 0 " + QByteArray::number(points.width(), 'f') + ' '
           + QByteArray::number(points.height(), 'f') + ']';
}

// Passes what the PDF writer writes on to the target, with every `from` replaced by `to`
// (no longer than `from`, padded with spaces to its length, so that the offsets in the
// file's cross-reference table stay right), also where `from` is cut between two writes.
class MediaBoxFix : public QIODevice
{
public:
    explicit MediaBoxFix(QIODevice &target)
        : m_target(target)
    {
        open(QIODevice::WriteOnly);
    }

    // What to mend, set before anything is written.
    void mend(QSize written, QSizeF exact)
    {
        m_from = mediaBox(QSizeF(written));
        m_to = mediaBox(exact);
        if (m_from == m_to || m_to.size() > m_from.size())
            m_from.clear(); // nothing to mend, or no room to mend it in
        else
            m_to.append(QByteArray(m_from.size() - m_to.size(), ' '));
    }

    // Writes what is held back; false when any write to the target failed.
    bool finish()
    {
        if (!m_held.isEmpty() && m_target.write(m_held) != m_held.size())
            m_failed = true;
        m_held.clear();
        return !m_failed;
    }

protected:
    qint64 readData(char *, qint64) override { return -1; }

    qint64 writeData(const char *data, qint64 size) override
    {
        if (m_from.isEmpty()) {
            if (m_target.write(data, size) != size)
                m_failed = true;
            return m_failed ? -1 : size;
        }
        m_held.append(data, size);
        m_held.replace(m_from, m_to);
        // The last bytes may be the start of a `from` that the next write completes.
        const qsizetype keep = m_from.size() - 1;
        if (m_held.size() > keep) {
            const qsizetype out = m_held.size() - keep;
            if (m_target.write(m_held.constData(), out) != out)
                m_failed = true;
            m_held.remove(0, out);
        }
        return m_failed ? -1 : size;
    }

private:
    QIODevice &m_target;
    QByteArray m_from;
    QByteArray m_to;
    QByteArray m_held;
    bool m_failed = false;
};

// Points to move the drawing down so that, measured from the top of the true page, it lands
// where it was meant to: Qt measures from the top of the rounded page.
double paintOffset(QSize written, QSizeF exact)
{
    return written.height() - exact.height();
}

} // namespace

namespace {

// What to do with page `page` of a document being written.
struct PageToDraw
{
    bool exists = false;                       // false: the document ended before it
    const SheetPainter::Sheet *sheet = nullptr; // drawn as its page `index`; none: blank
    qint64 index = 0;
};

// Writes pages 0, 1, … as `pageAt` says until it gives one that does not exist.
bool writePages(QIODevice &device, const LabelTemplate &labelTemplate,
                const std::function<PageToDraw(qint64 page)> &pageAt,
                const std::function<bool()> &stopped)
{
    const QSizeF exact = labelTemplate.pagePoints();
    MediaBoxFix out(device);
    {
        QPdfWriter writer(&out);
        writer.setTitle(QString());
        writer.setCreator(QString());
        writer.setResolution(resolution);
        const QPageLayout layout(SheetPainter::pageSize(labelTemplate), QPageLayout::Portrait,
                                 QMarginsF(0, 0, 0, 0), QPageLayout::Point);
        if (!writer.setPageLayout(layout))
            return false;
        // The page size Qt writes, in whole points; known before anything is written.
        const QSize written = writer.pageLayout().fullRectPoints().size();
        out.mend(written, exact);

        QPainter painter;
        if (!painter.begin(&writer))
            return false;
        const double offset = paintOffset(written, exact) * resolution / 72;
        LabelLayout::Measurer measurer(&writer);
        for (qint64 page = 0;; ++page) {
            const PageToDraw toDraw = pageAt(page);
            if (!toDraw.exists)
                break;
            if (stopped && stopped()) {
                painter.end();
                return false;
            }
            if (page > 0 && !writer.newPage())
                return false;
            if (!toDraw.sheet)
                continue;
            painter.save();
            painter.translate(0, offset);
            SheetPainter::paintPage(painter, *toDraw.sheet, toDraw.index, measurer);
            painter.restore();
        }
        if (!painter.end())
            return false;
    }
    return out.finish();
}

// Writes `pageCount` pages, of which pages drawnFrom…drawnTo−1 are pages 0… of `sheet` and
// the others blank.
bool writePages(QIODevice &device, const SheetPainter::Sheet &sheet, qint64 pageCount,
                qint64 drawnFrom, qint64 drawnTo, const std::function<bool()> &stopped)
{
    return writePages(
        device, sheet.labelTemplate,
        [&](qint64 page) {
            const bool drawn = page >= drawnFrom && page < drawnTo;
            return PageToDraw{page < pageCount, drawn ? &sheet : nullptr, page - drawnFrom};
        },
        stopped);
}

QByteArray madeInMemory(const std::function<bool(QIODevice &)> &writeTo)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    if (!buffer.open(QIODevice::WriteOnly) || !writeTo(buffer))
        return {};
    buffer.close();
    return bytes;
}

} // namespace

bool write(QIODevice &device, const QList<QStringList> &labels,
           const LabelTemplate &labelTemplate, const LabelStyle &style,
           const std::optional<LabelImage> &image, bool outlines, qint64 firstSlot)
{
    const SheetPainter::Sheet sheet{labels, labelTemplate, style, image, outlines, firstSlot};
    const qint64 pages = SheetPainter::pageCount(labels.size(), labelTemplate, firstSlot);
    return writePages(device, sheet, pages, 0, pages, {});
}

bool write(QIODevice &device, const LabelFeed &labels, const LabelTemplate &labelTemplate,
           const LabelStyle &style, const std::optional<LabelImage> &image, bool outlines,
           qint64 firstSlot)
{
    // Page by page: the slots a page leaves empty before the first label (firstSlot may
    // reach past the first page), then the labels it holds. A page is written when it is the
    // first, when empty slots reach onto it, or when a label is left for it, which are the
    // pages SheetPainter::pageCount() counts.
    SheetPainter::Sheet sheet{{}, labelTemplate, style, image, outlines, 0};
    const qint64 perSheet = std::max<qint64>(labelTemplate.perSheet(), 1);
    const qint64 emptySlots = std::max<qint64>(firstSlot, 0);
    bool ended = false; // the labels ran out on an earlier page
    return writePages(
        device, labelTemplate,
        [&](qint64 page) {
            if (ended)
                return PageToDraw{};
            const qint64 emptyHere = std::clamp<qint64>(emptySlots - page * perSheet, 0, perSheet);
            const qint64 room = perSheet - emptyHere;
            sheet.labels = room > 0 ? labels(room) : QList<QStringList>();
            sheet.firstSlot = emptyHere;
            if (page > 0 && emptyHere == 0 && sheet.labels.isEmpty())
                return PageToDraw{};
            ended = room > 0 && sheet.labels.size() < room;
            return PageToDraw{true, &sheet, 0};
        },
        {});
}

QByteArray make(const QList<QStringList> &labels, const LabelTemplate &labelTemplate,
                const LabelStyle &style, const std::optional<LabelImage> &image, bool outlines,
                qint64 firstSlot, const std::function<bool()> &stopped)
{
    const SheetPainter::Sheet sheet{labels, labelTemplate, style, image, outlines, firstSlot};
    const qint64 pages = SheetPainter::pageCount(labels.size(), labelTemplate, firstSlot);
    return madeInMemory([&](QIODevice &device) {
        return writePages(device, sheet, pages, 0, pages, stopped);
    });
}

QByteArray makePages(const QList<QStringList> &labels, const LabelTemplate &labelTemplate,
                     const LabelStyle &style, const std::optional<LabelImage> &image,
                     bool outlines, qint64 firstSlot, qint64 firstPage, qint64 pageCount,
                     const std::function<bool()> &stopped)
{
    // Only the first page has the placement's empty slots; later pages start full.
    const qint64 emptySlots = firstPage == 0 ? firstSlot : 0;
    const SheetPainter::Sheet sheet{labels, labelTemplate, style, image, outlines, emptySlots};
    const qint64 drawn =
        labels.isEmpty() ? 0 : SheetPainter::pageCount(labels.size(), labelTemplate, emptySlots);
    return madeInMemory([&](QIODevice &device) {
        return writePages(device, sheet, std::max<qint64>(pageCount, 1), 0, drawn, stopped);
    });
}

} // namespace LabelPDF
