// SPDX-License-Identifier: MIT
// vCard data of any bytes: tokenising (line endings, folding, quoted-printable, charsets),
// mapping cards to contacts and formatting their addresses.
#include "contacts/VCardConverter.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char *>(data), qsizetype(size));
    (void)VCardConverter::vCardRecords(bytes, QStringLiteral("fuzz.vcf"), QStringLiteral("US"));
    return 0;
}
