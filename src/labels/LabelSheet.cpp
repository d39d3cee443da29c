// SPDX-License-Identifier: MIT
#include "labels/LabelSheet.h"

#include "labels/LabelLayout.h"

#include <algorithm>
#include <utility>

namespace LabelSheet {

QList<QStringList> labelContents(const QList<ContactRecord> &records,
                                 const LabelTemplate &labelTemplate, const LabelStyle &style,
                                 bool repeatOne, std::optional<qint64> repeatContactID)
{
    QList<QStringList> labels;
    if (!repeatOne) {
        for (const ContactRecord &record : records) {
            if (!record.hasAddress())
                continue;
            QStringList lines = LabelLayout::resolve(style.layout, record.row());
            if (!lines.isEmpty())
                labels.append(std::move(lines));
        }
        return labels;
    }

    const ContactRecord *repeated = nullptr;
    for (const ContactRecord &record : records) {
        if (!record.hasAddress())
            continue;
        if (!repeated)
            repeated = &record;
        if (repeatContactID && record.id == *repeatContactID) {
            repeated = &record;
            break;
        }
    }
    if (!repeated)
        return labels;
    const QStringList lines = LabelLayout::resolve(style.layout, repeated->row());
    if (lines.isEmpty())
        return labels;
    labels.fill(lines, labelTemplate.perSheet());
    return labels;
}

QList<QStringList> labelContents(const QList<ContactRecord> &records, const ContactChoice::Mask &chosen,
                                 const LabelTemplate &labelTemplate, const LabelStyle &style,
                                 bool repeatOne, std::optional<qint64> repeatContactID)
{
    if (repeatOne || chosen.isEmpty())
        return labelContents(records, labelTemplate, style, repeatOne, repeatContactID);
    return labelContents(ContactChoice::chosen(records, chosen), labelTemplate, style, false,
                         std::nullopt);
}

QString emptySheetMessage(const QList<ContactRecord> &records, const ContactChoice::Mask &chosen,
                          bool repeatOne)
{
    return !repeatOne && ContactChoice::leavesNothing(records, chosen)
               ? ContactChoice::noneChosenMessage()
               : noAddressMessage();
}

QString previewSummary(qsizetype labelCount, qint64 perSheet)
{
    const qint64 sheets = perSheet > 0 ? (labelCount + perSheet - 1) / perSheet : 0;
    return QString::number(labelCount)
        + (labelCount == 1 ? QStringLiteral(" label") : QStringLiteral(" labels"))
        + QStringLiteral(" \u00B7 ") + QString::number(std::max<qint64>(sheets, 1))
        + (sheets < 2 ? QStringLiteral(" sheet") : QStringLiteral(" sheets"));
}

const QString &noAddressMessage()
{
    static const QString message =
        QStringLiteral("None of these contacts have a mailing address.");
    return message;
}

} // namespace LabelSheet
