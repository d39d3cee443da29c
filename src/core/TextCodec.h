// SPDX-License-Identifier: MIT
#pragma once

#include <QByteArray>
#include <QString>

#include <optional>

// Decoding of the legacy text encodings found in real contact files. Each function gives
// nothing instead of a text when the bytes are not valid in that encoding; nothing is
// ever decoded "with repair" behind the caller's back.
namespace TextCodec {

// Strict UTF-8: any invalid or overlong sequence or lone surrogate gives nothing. A
// leading byte-order mark is kept as U+FEFF.
std::optional<QString> utf8(const QByteArray &bytes);

// Decodes with the converter ICU knows under `charset` (an IANA or MIME name such as
// "windows-1252", "macintosh", "Shift_JIS", "ISO-8859-1"). An unknown name or any byte
// sequence the converter cannot map gives nothing.
std::optional<QString> decode(const QByteArray &bytes, const char *charset);
std::optional<QString> decode(const QByteArray &bytes, const QString &charset);

// True when ICU knows a converter by that name.
bool isKnownCharset(const QString &charset);

} // namespace TextCodec
