// SPDX-License-Identifier: MIT
#pragma once

// What the translation check reads: the string literals of C++ sources, which of them read
// as text for people, the messages Qt's lupdate finds in the same sources, and the list of
// texts that stay untranslated on purpose.

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QList>
#include <QProcess>
#include <QRegularExpression>
#include <QString>
#include <QStringList>

#include <optional>

#include "LinguistFile.h"

namespace SourceTexts {

using namespace Qt::StringLiterals;

// One string literal as the program sees it: adjacent literals joined ("a" "b" is "ab"),
// escapes decoded. `line` is where it starts.
struct Literal
{
    int line = 0;
    QString text;
};

namespace detail {

inline bool isIdentifierChar(QChar c)
{
    return c.isLetterOrNumber() || c == u'_';
}

inline void appendCodePoint(QByteArray &bytes, char32_t c)
{
    bytes += QString::fromUcs4(&c, 1).toUtf8();
}

// Decodes the body of an ordinary (not raw) literal. Bytes written as \x or octal escapes
// stay bytes; the whole is read as UTF-8, as the compiler's execution character set is.
inline QString decode(QStringView body)
{
    QByteArray bytes;
    for (qsizetype i = 0; i < body.size(); ++i) {
        const QChar c = body[i];
        if (c != u'\\' || i + 1 >= body.size()) {
            if (c.isHighSurrogate() && i + 1 < body.size()) {
                bytes += body.mid(i, 2).toUtf8();
                ++i;
            } else {
                bytes += QString(c).toUtf8();
            }
            continue;
        }
        const QChar e = body[++i];
        const auto hexRun = [&](qsizetype maxDigits) {
            qsizetype n = 0;
            while (n < maxDigits && i + 1 + n < body.size() && isxdigit(body[i + 1 + n].toLatin1()))
                ++n;
            const uint value = body.mid(i + 1, n).toUInt(nullptr, 16);
            i += n;
            return value;
        };
        switch (e.unicode()) {
        case 'n': bytes += '\n'; break;
        case 't': bytes += '\t'; break;
        case 'r': bytes += '\r'; break;
        case 'a': bytes += '\a'; break;
        case 'b': bytes += '\b'; break;
        case 'f': bytes += '\f'; break;
        case 'v': bytes += '\v'; break;
        case 'x': bytes += char(hexRun(8)); break;
        case 'u': appendCodePoint(bytes, char32_t(hexRun(4))); break;
        case 'U': appendCodePoint(bytes, char32_t(hexRun(8))); break;
        default:
            if (e >= u'0' && e <= u'7') {
                qsizetype n = 0;
                while (n < 3 && i + n < body.size() && body[i + n] >= u'0' && body[i + n] <= u'7')
                    ++n;
                bytes += char(body.mid(i, n).toUInt(nullptr, 8));
                i += n - 1;
            } else {
                bytes += QString(e).toUtf8(); // \\ \" \' \?
            }
        }
    }
    return QString::fromUtf8(bytes);
}

} // namespace detail

// The string literals of a C++ source, outside comments, character literals and preprocessor
// lines (an #include names a file, not a text).
inline QList<Literal> literals(const QString &source)
{
    QList<Literal> found;
    const qsizetype n = source.size();
    qsizetype i = 0;
    int line = 1;
    bool lineStart = true; // only white space so far on this line
    bool joinNext = false; // the last token was a literal: a literal now continues it
    bool afterNumber = false; // the last token was a number: a quote now separates digits
    const auto advanceTo = [&](qsizetype end) {
        line += int(QStringView(source).mid(i, end - i).count(u'\n'));
        i = end;
    };
    while (i < n) {
        const QChar c = source[i];
        if (c == u'\n') {
            ++line;
            ++i;
            lineStart = true;
            afterNumber = false;
            continue;
        }
        if (c.isSpace()) {
            ++i;
            afterNumber = false;
            continue;
        }
        if (source.mid(i, 2) == u"//") {
            const qsizetype end = source.indexOf(u'\n', i);
            i = end < 0 ? n : end;
            continue;
        }
        if (source.mid(i, 2) == u"/*") {
            const qsizetype end = source.indexOf(u"*/", i + 2);
            advanceTo(end < 0 ? n : end + 2);
            continue;
        }
        if (c == u'#' && lineStart) {
            // A preprocessor line, with its continuation lines.
            qsizetype end = i;
            while (true) {
                end = source.indexOf(u'\n', end);
                if (end < 0 || end == 0 || source[end - 1] != u'\\')
                    break;
                ++end;
            }
            advanceTo(end < 0 ? n : end);
            joinNext = false;
            continue;
        }
        lineStart = false;

        // A literal, with its encoding prefix and raw marker.
        qsizetype prefix = 0;
        for (const QString &p : {u"u8R"_s, u"uR"_s, u"UR"_s, u"LR"_s, u"R"_s, u"u8"_s,
                                 u"u"_s, u"U"_s, u"L"_s}) {
            if (source.mid(i, p.size() + 1) == p + u'"'
                && (i == 0 || !detail::isIdentifierChar(source[i - 1]))) {
                prefix = p.size();
                break;
            }
        }
        if (c == u'"' || prefix > 0) {
            const bool raw = prefix > 0 && source[i + prefix - 1] == u'R';
            qsizetype bodyStart = i + prefix + 1;
            QString text;
            qsizetype end;
            if (raw) {
                const qsizetype paren = source.indexOf(u'(', bodyStart);
                const QString closing = u')' + source.mid(bodyStart, paren - bodyStart) + u'"';
                const qsizetype close = source.indexOf(closing, paren);
                text = source.mid(paren + 1, close - paren - 1);
                end = close + closing.size();
            } else {
                qsizetype j = bodyStart;
                while (j < n && source[j] != u'"')
                    j += source[j] == u'\\' ? 2 : 1;
                text = detail::decode(QStringView(source).mid(bodyStart, j - bodyStart));
                end = j + 1;
            }
            while (end < n && detail::isIdentifierChar(source[end]))
                ++end; // a user-defined suffix such as _s
            if (joinNext && !found.isEmpty())
                found.last().text += text;
            else
                found.append({line, text});
            advanceTo(end);
            joinNext = true;
            afterNumber = false;
            continue;
        }
        if (c == u'\'') {
            // A digit separator (1'000) or a character literal (u'n', '"').
            if (afterNumber && i + 1 < n && source[i + 1].isLetterOrNumber()) {
                ++i;
                continue;
            } else {
                qsizetype j = i + 1;
                while (j < n && source[j] != u'\'')
                    j += source[j] == u'\\' ? 2 : 1;
                advanceTo(j + 1);
            }
            joinNext = false;
            afterNumber = false;
            continue;
        }
        if (detail::isIdentifierChar(c)) {
            afterNumber = afterNumber || c.isDigit();
            while (i < n && detail::isIdentifierChar(source[i]))
                ++i;
            joinNext = false;
            continue;
        }
        ++i;
        joinNext = false;
        afterNumber = false;
    }
    return found;
}

// True when a literal reads as a text for people rather than a key, a name in a file format,
// a pattern or markup: two words or more ("Save Label Sheet", "contacts needs a file"), a
// capitalised word alone ("Open", "Change…"), or typographic punctuation. Markup, layout
// placeholders, addresses and paths are never texts.
inline bool readsAsProse(const QString &literal)
{
    const QString text = literal.trimmed();
    static const QRegularExpression anyLetter(u"\\p{L}"_s);
    static const QRegularExpression markup(u"<[/?!]?[A-Za-z_][\\w:.-]*([\\s/>]|$)|=\""_s);
    static const QRegularExpression placeholder(u"\\{[^{}]+\\}"_s);
    static const QRegularExpression address(u"^[a-z][a-z0-9+.-]*:(//|[a-z])|^[\\w.~-]*/[\\w./~-]*$"_s);
    static const QRegularExpression words(u"\\p{L}{2,}\\S*\\s+\\S*\\p{L}{2,}"_s);
    static const QRegularExpression capitalised(u"^&?\\p{Lu}\\p{Ll}+(…|\\.\\.\\.|\\?|:)?$"_s);
    static const QRegularExpression typographic(u"[’“”…]"_s);
    if (!anyLetter.match(text).hasMatch() || markup.match(text).hasMatch()
        || placeholder.match(text).hasMatch() || address.match(text).hasMatch())
        return false;
    return words.match(text).hasMatch() || capitalised.match(text).hasMatch()
        || typographic.match(text).hasMatch();
}

// A text left untranslated on purpose: any literal of a file matching `file` (a path relative
// to the source folder) whose whole text matches `text`.
struct Exemption
{
    QRegularExpression file;
    QRegularExpression text;
    QString reason;
};

// Reads the exemptions: one a line, "file pattern<TAB>text pattern<TAB>reason" (regular
// expressions matching the whole path and the whole text); '#' starts a comment line.
inline QList<Exemption> readExemptions(const QString &path, QString *problem)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) {
        *problem = u"cannot read "_s + path;
        return {};
    }
    QList<Exemption> exemptions;
    int number = 0;
    while (!file.atEnd()) {
        ++number;
        const QString line = QString::fromUtf8(file.readLine()).trimmed();
        if (line.isEmpty() || line.startsWith(u'#'))
            continue;
        const QStringList fields = line.split(u'\t', Qt::SkipEmptyParts);
        Exemption e{QRegularExpression(QRegularExpression::anchoredPattern(fields.value(0))),
                    QRegularExpression(QRegularExpression::anchoredPattern(fields.value(1)),
                                       QRegularExpression::DotMatchesEverythingOption),
                    fields.value(2)};
        if (fields.size() != 3 || !e.file.isValid() || !e.text.isValid() || e.reason.isEmpty()) {
            *problem = u"%1:%2: want \"file pattern<TAB>text pattern<TAB>reason\""_s.arg(path).arg(number);
            return {};
        }
        exemptions.append(e);
    }
    return exemptions;
}

// One message lupdate found.
using Message = LinguistFile::Message;

// Runs lupdate over `inputs` into `tsPath` (absolute locations). Gives the messages, or
// nothing with `problem` set when lupdate fails, warns or does not finish: a translation
// call it cannot read (some template arguments make it loop) is a fault of its own.
inline std::optional<QList<Message>> runLupdate(const QString &lupdate, const QStringList &inputs,
                                                const QString &tsPath, QString *problem,
                                                const QStringList &extraOptions = {})
{
    QProcess process;
    process.start(lupdate, QStringList{u"-locations"_s, u"absolute"_s, u"-no-obsolete"_s}
                               + extraOptions + inputs + QStringList{u"-ts"_s, tsPath});
    if (!process.waitForFinished(120000)) {
        process.kill();
        process.waitForFinished();
        *problem = u"lupdate did not finish within two minutes (a translation call it cannot "
                   "parse, such as a template argument inside tr()?)"_s;
        return std::nullopt;
    }
    const QStringList output =
        QString::fromUtf8(process.readAllStandardError() + process.readAllStandardOutput())
            .split(u'\n', Qt::SkipEmptyParts);
    QStringList warnings;
    static const QRegularExpression progress(
        u"^(Scanning directory|Updating|\\s+Found \\d+ source text|\\s+Kept|\\s+Removed|\\s+Same-text)"_s);
    for (const QString &line : output) {
        if (!progress.match(line).hasMatch())
            warnings.append(line);
    }
    if (process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0 || !warnings.isEmpty()) {
        *problem = u"lupdate: "_s + warnings.join(u"\n"_s);
        return std::nullopt;
    }
    return LinguistFile::read(tsPath);
}

} // namespace SourceTexts
