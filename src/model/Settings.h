// SPDX-License-Identifier: MIT
#pragma once

#include "labels/LabelStyle.h"

#include <QElapsedTimer>
#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <QThreadPool>
#include <QTimer>
#include <QVariant>

#include <functional>
#include <optional>

// The user's settings: the one place the program keeps what it remembers between runs. The
// model keeps its choices here and the window its tip banner; nothing else opens the store.
//
// Everything is read once, when the store is opened, and served from memory. A change is
// kept in memory at once and written to disk on a worker thread once the changes have paused
// for writeDelayMs (at the latest longestDelayMs after the first unwritten one), all together:
// typing in the layout editor changes the style at every keystroke, and writing the settings
// file (with a picture in the style, about a megabyte, tens of milliseconds of work) must
// neither stall the window nor compete with it while the user types. Pending changes are
// written when the program quits, when flush() is called and when the store is destroyed,
// so a normal quit loses nothing. Main thread only (the worker never touches this object).
class Settings
{
public:
    // The user's own store (organization "Quillo", application "Quillo"; an INI file under
    // the XDG config folder) for an empty `iniPath`, else an INI file of its own (tests and
    // tools).
    explicit Settings(const QString &iniPath = {});
    ~Settings();
    Settings(const Settings &) = delete;
    Settings &operator=(const Settings &) = delete;

    // The pause after the last change before the changes are written, and the longest any
    // change waits (while changes keep coming), in milliseconds.
    static constexpr int writeDelayMs = 500;
    static constexpr int longestDelayMs = 5000;

    // "templateID": the chosen template's id, as stored; none before the first choice.
    std::optional<QString> templateID() const;
    void setTemplateID(const QString &id);

    // "includeWithoutAddress": whether the contact spreadsheet keeps unaddressed contacts.
    bool includeWithoutAddress() const;
    void setIncludeWithoutAddress(bool include);

    // "labelStyle": the style as compact JSON (LabelStyle::toJson). The default style when
    // none is stored or what is stored cannot be read; a style that still has the old
    // default layout "{Name on Label}\n{Full Address}" gets the current default layout.
    LabelStyle labelStyle() const;
    void setLabelStyle(const LabelStyle &style);

    // "currentDesignName": the name of the design the live settings started from; none
    // removes it.
    std::optional<QString> currentDesignName() const;
    void setCurrentDesignName(const std::optional<QString> &name);

    // "videoTipDismissedAt": when the video tip was last hidden, in seconds since 1970;
    // 0 when never.
    double videoTipDismissedAt() const;
    void setVideoTipDismissedAt(double seconds);

    // "contactChoices": the user's choice of contacts for each of the last few sets of
    // contact files opened (rememberedChoices of them, the most recent first). Only what
    // differs from a new list's choice is kept, by ContactChoice::fingerprints: the
    // records left out by hand and the duplicates chosen by hand.
    struct ContactChoiceMemory
    {
        QStringList files;          // the set of files: absolute paths, sorted
        bool skipDuplicates = true;
        QList<quint64> deselected;
        QList<quint64> selected;

        friend bool operator==(const ContactChoiceMemory &, const ContactChoiceMemory &) = default;
    };
    static constexpr qsizetype rememberedChoices = 10;
    // At most this many fingerprints in all (12 characters each in the file): the oldest sets
    // are forgotten first, the newest is always kept.
    static constexpr qsizetype rememberedFingerprints = 250'000;
    // The choice remembered for exactly this set of files, if any.
    std::optional<ContactChoiceMemory> contactChoice(const QStringList &files) const;
    // Remembers the choice for its files as the most recent; a choice that holds nothing to
    // remember (the skip choice on, no record by hand) forgets the files instead.
    void setContactChoice(const ContactChoiceMemory &memory);

    // "windowGeometry": the window's size and place as QWidget::saveGeometry() gives them;
    // empty when never stored.
    QByteArray windowGeometry() const;
    void setWindowGeometry(const QByteArray &geometry);

    // "contactsFolder": the folder the contact files last opened came from, where the open
    // dialog starts; "" when never stored.
    QString contactsFolder() const;
    void setContactsFolder(const QString &folder);

    // Writes every pending change now and returns once it is on disk (or has failed;
    // failures are not reported: the settings in memory stay right for this run).
    void flush();

private:
    // A pending change of one key: a value, or (none) a removal. The style is kept as a
    // style and turned into JSON by the worker, not by the keystroke that changed it.
    struct Change
    {
        std::optional<QVariant> value;
        std::optional<LabelStyle> style;
        // A value worked out by the writer, not by the click that changed it.
        std::function<QVariant()> make = {};
    };

    QVariant value(const QString &key) const;
    void change(const QString &key, Change change);
    // Hands the pending changes to the worker.
    void writePending();

    QString m_iniPath;
    QHash<QString, QVariant> m_values;      // the store as this run sees it
    std::optional<LabelStyle> m_style;      // set once the style was read or changed
    // the remembered choices, read when first asked for
    mutable std::optional<QList<ContactChoiceMemory>> m_contactChoices;
    const QList<ContactChoiceMemory> &contactChoices() const;
    QHash<QString, Change> m_pending;       // changes not yet handed to the worker
    QElapsedTimer m_oldestPending;          // started by the first of m_pending
    QTimer m_writeTimer;
    QThreadPool m_writer;                   // one thread, so writes land in order
};
