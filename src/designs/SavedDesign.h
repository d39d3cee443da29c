// SPDX-License-Identifier: MIT
#pragma once

#include "core/Result.h"
#include "labels/LabelStyle.h"
#include "labels/LabelTemplate.h"

#include <QByteArray>
#include <QJsonObject>
#include <QString>

#include <optional>
#include <variant>

// One label design: the label product, whether one contact fills the whole sheet, and the
// label style. Its JSON form is the design file (".quillo"): the designs folder, exported
// and imported designs and design files opened with the program all share it.
//
// A design file is one JSON object with the six keys "format", "labelType", "name",
// "repeatOneContact", "style" and "version", written pretty-printed with the keys sorted
// (the style's keys too), UTF-8 without byte-order mark. Reading needs all six, of the right
// JSON types, and "format" equal to "quillo-design"; other keys are ignored, and the version
// is kept as read but never checked, so a newer file still opens. A design on a sheet other
// than the built-in ones also carries the sheet under "sheet" (CustomSheet's object), so it
// prints on that sheet on a machine that does not have it; a "sheet" that cannot be read is
// passed over like an unknown key.
struct SavedDesign
{
    // The format tag that makes a JSON file a design.
    static const QString &formatTag(); // "quillo-design"

    // The largest design file that is read, in bytes. The program's own files stay near
    // 1.5 MB at most (a 512-pixel PNG in Base64 and a layout text); anything much larger is
    // not a design, and is refused before it is read into memory.
    static constexpr qint64 maxFileSize = qint64(16) * 1024 * 1024;

    QString format = formatTag();
    qint64 version = 1;
    QString name;      // as the user gave it; not necessarily the file's name
    QString labelType; // a template id such as "5160"; not checked against the catalogue
    bool repeatOneContact = false;
    LabelStyle style;
    // The sheet `labelType` names, for a sheet that is not built in: a gLabels sheet or one of
    // the user's own.
    std::optional<LabelTemplate> sheet;

    // The JSON object of the design; `style` is the style's own object.
    QJsonObject toJsonObject() const;
    // The design in `object`, or nothing when a key is missing or of the wrong type, the
    // version is not an integer that fits 64 bits, or the style is not readable. Does not
    // look at the format tag.
    static std::optional<SavedDesign> fromJsonObject(const QJsonObject &object);

    // The bytes of the design file.
    QByteArray toJSON() const;
    // The design in the bytes of a design file. Every failure, including a format tag other
    // than "quillo-design", gives the one message "“name” isn’t a Quillo design.", with
    // `path` naming the file.
    static Result<SavedDesign> fromJSON(const QByteArray &bytes, const QString &path);

    // Reads the design file at `path`, with the same message for every failure (a missing,
    // unreadable or oversized file included).
    static Result<SavedDesign> read(const QString &path);
    // Writes the design file atomically: the file at `path` is replaced whole or left as it
    // was. A failure gives the system's description of it; the caller words the message.
    Result<std::monostate> write(const QString &path) const;

    // "“name.quillo” isn’t a Quillo design." for the file at `path`.
    static QString notADesignMessage(const QString &path);

    // All fields equal; the texts compared by canonical equivalence, the sheets by
    // CustomSheet::sameSheet. A version other than the one saved counts as a difference.
    friend bool operator==(const SavedDesign &a, const SavedDesign &b);
};
