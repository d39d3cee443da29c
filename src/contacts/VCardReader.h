// SPDX-License-Identifier: MIT
#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>
#include <QStringView>
#include <QVarLengthArray>

#include <functional>
#include <optional>

// The lowest layer of vCard reading: bytes into cards of properties. It knows the line
// syntax of vCard 2.1, 3.0 and 4.0 (line endings, folding, quoted-printable, parameters,
// charsets) and nothing about contacts; VCardConverter maps the cards to contacts.
namespace VCardReader {

// One parameter occurrence. `name` is in upper case; a bare 2.1 parameter (`ADR;HOME:`)
// is filed under TYPE (or under ENCODING for an encoding name such as QUOTED-PRINTABLE).
// `values` are unquoted and split at commas, in the case they were written in.
struct Parameter
{
    QString name;
    QStringList values;

    friend bool operator==(const Parameter &, const Parameter &) = default;
};

// One content line of a card.
struct Property
{
    QString group;                // "item1" of "item1.ADR", as written; "" when none
    QString name;                 // upper case: "ADR", "X-ABLABEL"
    QList<Parameter> parameters;  // in the order written; a name may repeat
    QString value;                // unfolded and decoded (quoted-printable, charset), still
                                  // with its backslash escapes; "" for a skipped binary value
    bool binary = false;          // a BASE64 / ENCODING=b value, skipped unread

    // Every value of every parameter called `name` (upper case), in order.
    QStringList parameterValues(QStringView name) const;
    // True when a TYPE value equals `type`, ignoring case.
    bool hasType(QStringView type) const;

    friend bool operator==(const Property &, const Property &) = default;
};

struct Card
{
    QList<Property> properties; // in file order, BEGIN/END/VERSION not included
    QString version;            // the VERSION value, "" when the card has none
    bool complete = true;       // false when the card ended without END:VCARD

    // The first property called `name` (upper case), or nullptr.
    const Property *first(QStringView name) const;
};

// Splits bytes into cards. Gives nothing when the data has no card structure at all (no
// BEGIN:VCARD line); data that is empty or only white space gives an empty list. Never
// fails otherwise: unreadable lines are skipped, a card cut off at the end keeps what it
// had, except a last line that the end of the data cut short. Time and memory are linear
// in the size of the data.
std::optional<QList<Card>> parse(const QByteArray &data);

// Says whether to keep a property, by its upper-case name.
using PropertyFilter = bool (*)(QStringView name);

// The same, keeping only the properties `keep` accepts (a reader that needs a few kinds of
// property need not have the others made). What is left out still has its say in the
// card's choice between UTF-8 and Windows-1252, so every kept value reads exactly as
// parse() without a filter gives it.
std::optional<QList<Card>> parse(const QByteArray &data, PropertyFilter keep);

// The same, handing each card to `take` as soon as it is read, in file order, instead of
// gathering them: a reader that makes something of each card never holds them all. Gives
// false where parse() gives nothing (no card structure at all), true otherwise. `keep`
// may be nullptr to keep every property.
bool forEachCard(const QByteArray &data, PropertyFilter keep,
                 const std::function<void(Card &&)> &take);

// Splits a value at every `separator` that is not escaped by a backslash. The pieces keep
// their escapes; at least one piece is given.
QStringList split(QStringView value, QChar separator);
// The same pieces as views into `value`, no text made.
QVarLengthArray<QStringView, 8> splitViews(QStringView value, QChar separator);

// Resolves the text escapes \n and \N (line feed), \\, \, \; and \: (the character itself).
// Any other backslash, and one at the end, stays as written.
QString unescape(QStringView value);

} // namespace VCardReader
