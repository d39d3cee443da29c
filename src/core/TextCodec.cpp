// SPDX-License-Identifier: MIT
#include "core/TextCodec.h"

#include <QStringDecoder>

#include <unicode/ucnv.h>
#include <unicode/ucnv_err.h>

#include <algorithm>
#include <limits>
#include <memory>

namespace TextCodec {

std::optional<QString> utf8(const QByteArray &bytes)
{
    // ASCII, the usual contact file, reads the same as Latin-1, which needs no decoding.
    const auto *const data = reinterpret_cast<const unsigned char *>(bytes.constData());
    const qsizetype size = bytes.size();
    bool ascii = true;
    for (qsizetype i = 0; i < size; i += 4096) {
        unsigned char any = 0;
        const qsizetype end = std::min(size, i + 4096);
        for (qsizetype j = i; j < end; ++j)
            any |= data[j];
        if (any & 0x80) {
            ascii = false;
            break;
        }
    }
    if (ascii)
        return QString::fromLatin1(bytes);
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString text = decoder.decode(bytes);
    if (decoder.hasError())
        return std::nullopt;
    return text;
}

namespace {

struct ConverterCloser
{
    void operator()(UConverter *converter) const { ucnv_close(converter); }
};
using Converter = std::unique_ptr<UConverter, ConverterCloser>;

Converter openStrict(const char *charset)
{
    UErrorCode status = U_ZERO_ERROR;
    Converter converter(ucnv_open(charset, &status));
    if (U_FAILURE(status) || !converter)
        return nullptr;
    // Stop at the first unmappable or illegal sequence instead of substituting.
    status = U_ZERO_ERROR;
    ucnv_setToUCallBack(converter.get(), UCNV_TO_U_CALLBACK_STOP, nullptr, nullptr, nullptr,
                        &status);
    if (U_FAILURE(status))
        return nullptr;
    return converter;
}

} // namespace

std::optional<QString> decode(const QByteArray &bytes, const char *charset)
{
    Converter converter = openStrict(charset);
    if (!converter)
        return std::nullopt;
    if (bytes.isEmpty())
        return QString();

    // No single byte expands to more than two UTF-16 units in any ICU converter, and
    // multi-byte sequences expand less; twice the input plus slack is always enough.
    const qsizetype capacity = bytes.size() * 2 + 16;
    if (capacity > std::numeric_limits<int32_t>::max())
        return std::nullopt;
    QString text(capacity, Qt::Uninitialized);
    UErrorCode status = U_ZERO_ERROR;
    const int32_t length = ucnv_toUChars(converter.get(), reinterpret_cast<UChar *>(text.data()),
                                         int32_t(capacity), bytes.constData(),
                                         int32_t(bytes.size()), &status);
    if (U_FAILURE(status))
        return std::nullopt;
    text.truncate(length);
    return text;
}

std::optional<QString> decode(const QByteArray &bytes, const QString &charset)
{
    return decode(bytes, charset.toLatin1().constData());
}

bool isKnownCharset(const QString &charset)
{
    return openStrict(charset.toLatin1().constData()) != nullptr;
}

} // namespace TextCodec
