// SPDX-License-Identifier: MIT
#pragma once

#include <QByteArrayView>

#include <optional>
#include <span>

// Event-driven reading of the XML parts of an Office package (a worksheet, the shared string
// table, the workbook and its relationships).
//
// A document first goes through a scanner written for the plain XML that spreadsheet
// programs write: UTF-8, elements with ASCII names and attributes, text with the five
// predefined entities and character references. It is several times faster than a general
// parser on a worksheet of many thousand rows, and it checks everything that makes such XML
// well-formed. Anything else — a document type, comments, processing instructions, CDATA
// sections, another encoding, names outside ASCII, and every error — sends the document to
// expat, which reads it again from the start and has the last word on what it means. So
// the events a handler sees, and whether a document is well-formed, are expat's in every
// case; the scanner only gets there sooner.
//
// Expat runs with namespace processing off, without loading any external entity or DTD,
// and with its defences against entity expansion ("billion laughs") on.
namespace XmlScanner {

struct Attribute
{
    QByteArrayView name;
    QByteArrayView value;
};
using Attributes = std::span<const Attribute>;

// Receives the events of one document. Element and attribute names come as written, prefix
// included. Attribute values and text are UTF-8 with references replaced and line ends
// normalised as XML prescribes; one element's text may come in several pieces. Views are
// valid only during the call.
class Handler
{
public:
    virtual ~Handler() = default;

    virtual void start(QByteArrayView name, Attributes attributes) = 0;
    virtual void end(QByteArrayView name) { (void)name; }
    virtual void characters(QByteArrayView text) { (void)text; }

    // Ends the reading after the current event, by the handler's own choice: nothing after
    // it is delivered or checked, and the outcome is `stopped`.
    void stop() { m_stopped = true; }
    bool stopped() const { return m_stopped; }

    // Forgets every event seen and the stop: a document that the fast scanner hands over to
    // expat half-way is read again from its start.
    void rewind()
    {
        m_stopped = false;
        reset();
    }

protected:
    // Puts the handler back into its state before the first event.
    virtual void reset() = 0;

private:
    bool m_stopped = false;
};

enum class Outcome {
    complete,  // the whole document was read and is well-formed
    stopped,   // the handler stopped the reading
    malformed, // the document is not well-formed XML (or expat could not read it)
};

// Reads a whole document into the handler.
Outcome parse(QByteArrayView xml, Handler &handler);

// The two ways of reading on their own, so that tests can hold them side by side.
// scanPlain() gives nothing when the document is not plain XML as described above or is not
// well-formed; the handler may then have seen some events already.
std::optional<Outcome> scanPlain(QByteArrayView xml, Handler &handler);
Outcome parseWithExpat(QByteArrayView xml, Handler &handler);

} // namespace XmlScanner
