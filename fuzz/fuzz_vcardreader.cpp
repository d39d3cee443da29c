// SPDX-License-Identifier: MIT
// vCard data of any bytes: tokenising (line endings, folding, quoted-printable, charsets),
// mapping cards to contacts and formatting their addresses. A reading that keeps only some
// properties must give those properties exactly as the full reading does.
#include "contacts/VCardConverter.h"
#include "contacts/VCardReader.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char *>(data), qsizetype(size));
    (void)VCardConverter::vCardRecords(bytes, QStringLiteral("fuzz.vcf"), QStringLiteral("US"));

    const auto all = VCardReader::parse(bytes);
    const auto kept = VCardReader::parse(bytes, [](QStringView name) { return name == u"ADR"; });
    if (all.has_value() != kept.has_value() || (all && all->size() != kept->size()))
        std::abort();
    for (qsizetype i = 0; all && i < all->size(); ++i) {
        QList<VCardReader::Property> expected;
        for (const VCardReader::Property &property : all->at(i).properties) {
            if (property.name == u"ADR")
                expected.append(property);
        }
        if (kept->at(i).properties != expected || kept->at(i).version != all->at(i).version)
            std::abort();
    }
    return 0;
}
