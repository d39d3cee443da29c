// SPDX-License-Identifier: MIT
// Any bytes as an XML part, read by the fast scanner and by expat side by side: whatever the
// scanner reads itself must give expat's outcome and exactly expat's events.
#include "contacts/XmlScanner.h"

#include <QByteArray>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

class Recorder final : public XmlScanner::Handler
{
public:
    std::vector<std::string> events;
    int stopAfter = -1; // stop at this start event, or never

    void start(QByteArrayView name, XmlScanner::Attributes attributes) override
    {
        std::string line = "<" + std::string(name.data(), size_t(name.size()));
        for (const XmlScanner::Attribute &a : attributes) {
            line += ' ';
            line.append(a.name.data(), size_t(a.name.size()));
            line += "=[";
            line.append(a.value.data(), size_t(a.value.size()));
            line += ']';
        }
        events.push_back(line);
        if (stopAfter-- == 0)
            stop();
    }

    void end(QByteArrayView name) override
    {
        events.push_back("</" + std::string(name.data(), size_t(name.size())));
    }

    void characters(QByteArrayView text) override
    {
        if (events.empty() || events.back().rfind("text:", 0) != 0)
            events.emplace_back("text:");
        events.back().append(text.data(), size_t(text.size()));
    }

protected:
    void reset() override { events.clear(); }
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    // The first byte, when there is one, says at which start tag the handlers stop.
    int stopAfter = -1;
    if (size > 0 && data[0] < 8) {
        stopAfter = data[0];
        ++data;
        --size;
    }
    const QByteArrayView xml(reinterpret_cast<const char *>(data), qsizetype(size));

    Recorder fast;
    fast.stopAfter = stopAfter;
    const std::optional<XmlScanner::Outcome> outcome = XmlScanner::scanPlain(xml, fast);
    if (outcome) {
        Recorder expat;
        expat.stopAfter = stopAfter;
        if (XmlScanner::parseWithExpat(xml, expat) != *outcome || expat.events != fast.events)
            std::abort();
    }
    Recorder both;
    both.stopAfter = stopAfter;
    (void)XmlScanner::parse(xml, both);
    return 0;
}
