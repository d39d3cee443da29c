// SPDX-License-Identifier: MIT
// quillo-cli contacts FILE… [--region CC]: the loaded, sorted records as JSON, one object
// per record with its row keyed by the address column headings and the id of the record it
// duplicates (or null).
#include "CliSupport.h"

#include "contacts/ContactDuplicates.h"

#include <QCoreApplication>
#include <QStringEncoder>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

// Writes the records as one compact JSON array, a record at a time, straight from the
// record's text to standard output: a list of many contacts, or a contact holding a value
// of many megabytes, never exists a second time as a JSON document in memory. Keys come in
// the order a JSON object of Qt's writes them (sorted), so the output is the same as
// QJsonDocument's would be.
class JsonWriter
{
public:
    ~JsonWriter() { flush(); }

    void raw(QByteArrayView bytes)
    {
        m_buffer.append(bytes);
        if (m_buffer.size() >= flushSize)
            flush();
    }

    void string(QStringView text)
    {
        raw("\"");
        qsizetype start = 0;
        for (qsizetype i = 0; i < text.size(); ++i) {
            const char16_t c = text.at(i).unicode();
            if (c >= 0x20 && c != u'"' && c != u'\\')
                continue;
            encode(text.sliced(start, i - start));
            escape(c);
            start = i + 1;
        }
        encode(text.sliced(start));
        raw("\"");
    }

    void number(qint64 value) { raw(QByteArray::number(value)); }

    void flush()
    {
        std::fwrite(m_buffer.constData(), 1, size_t(m_buffer.size()), stdout);
        m_buffer.clear();
    }

private:
    static constexpr qsizetype flushSize = 1 << 20;
    static constexpr qsizetype chunk = 1 << 16;

    // UTF-8 of a run that needs no escape, in pieces so a long run passes through a small
    // buffer (the encoder keeps a surrogate pair cut between two pieces whole).
    void encode(QStringView text)
    {
        for (qsizetype at = 0; at < text.size(); at += chunk) {
            const QStringView piece = text.sliced(at, std::min(chunk, text.size() - at));
            const qsizetype used = m_buffer.size();
            m_buffer.resize(used + m_encoder.requiredSpace(piece.size()));
            char *const end = m_encoder.appendToBuffer(m_buffer.data() + used, piece);
            m_buffer.resize(end - m_buffer.constData());
            if (m_buffer.size() >= flushSize)
                flush();
        }
    }

    void escape(char16_t c)
    {
        switch (c) {
        case u'"':
            raw("\\\"");
            return;
        case u'\\':
            raw("\\\\");
            return;
        case u'\b':
            raw("\\b");
            return;
        case u'\f':
            raw("\\f");
            return;
        case u'\n':
            raw("\\n");
            return;
        case u'\r':
            raw("\\r");
            return;
        case u'\t':
            raw("\\t");
            return;
        default:
            break;
        }
        char escaped[8];
        std::snprintf(escaped, sizeof escaped, "\\u%04x", unsigned(c));
        raw(escaped);
    }

    QByteArray m_buffer;
    QStringEncoder m_encoder{QStringEncoder::Utf8};
};

// The record's row keyed by the address column headings, in sorted key order.
const std::vector<qsizetype> &columnsByHeading()
{
    static const std::vector<qsizetype> columns = [] {
        const QStringList &headings = ContactRecord::headings();
        std::vector<qsizetype> order(size_t(headings.size()));
        for (qsizetype i = 0; i < headings.size(); ++i)
            order[size_t(i)] = i;
        std::sort(order.begin(), order.end(),
                  [&headings](qsizetype a, qsizetype b) { return headings.at(a) < headings.at(b); });
        return order;
    }();
    return columns;
}

void writeRecord(JsonWriter &json, const ContactRecord &record, qint64 duplicateOf)
{
    json.raw("{\"displayName\":");
    json.string(record.displayName());
    json.raw(",\"duplicateOf\":");
    if (duplicateOf >= 0)
        json.number(duplicateOf);
    else
        json.raw("null");
    json.raw(record.hasAddress() ? ",\"hasAddress\":true" : ",\"hasAddress\":false");
    json.raw(",\"id\":");
    json.number(record.id);
    json.raw(",\"labelLines\":[");
    const QStringList lines = record.labelLines();
    for (qsizetype i = 0; i < lines.size(); ++i) {
        if (i > 0)
            json.raw(",");
        json.string(lines.at(i));
    }
    json.raw("],\"row\":{");
    const QStringList &headings = ContactRecord::headings();
    bool first = true;
    for (const qsizetype column : columnsByHeading()) {
        if (!first)
            json.raw(",");
        first = false;
        json.string(headings.at(column));
        json.raw(":");
        json.string(record.column(column));
    }
    json.raw("},\"sortKey\":");
    json.string(record.sortKey());
    json.raw("}");
}

} // namespace

int runContacts(QStringList args)
{
    QStringList files;
    QString region;
    QString error;
    while (!args.isEmpty()) {
        const QString arg = args.takeFirst();
        if (arg == u"--region") {
            if (!Cli::takeRegion(args, region, error))
                return Cli::usage(error);
        } else if (!Cli::takeFileArgument(arg, args, files, error)) {
            return Cli::usage(error);
        }
    }
    if (files.isEmpty())
        return Cli::usage(QCoreApplication::translate("Cli", "contacts needs at least one file"));

    const LoadedFile *const loaded = Cli::keepUntilExit(Cli::loadContacts(files, region));
    if (!loaded)
        return Cli::exitFailure;

    const QList<qint64> duplicateOf = ContactDuplicates::find(loaded->records);
    {
        JsonWriter json;
        json.raw("[");
        for (qsizetype i = 0; i < loaded->records.size(); ++i) {
            if (i > 0)
                json.raw(",");
            writeRecord(json, loaded->records.at(i), duplicateOf.at(i));
        }
        json.raw("]\n");
    }
    std::fflush(stdout);
    return Cli::exitSuccess;
}
