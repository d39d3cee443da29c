// SPDX-License-Identifier: MIT
#pragma once

#include "labels/LabelStyle.h"

#include <QElapsedTimer>
#include <QHash>
#include <QString>
#include <QThreadPool>
#include <QTimer>
#include <QVariant>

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
    };

    QVariant value(const QString &key) const;
    void change(const QString &key, Change change);
    // Hands the pending changes to the worker.
    void writePending();

    QString m_iniPath;
    QHash<QString, QVariant> m_values;      // the store as this run sees it
    std::optional<LabelStyle> m_style;      // set once the style was read or changed
    QHash<QString, Change> m_pending;       // changes not yet handed to the worker
    QElapsedTimer m_oldestPending;          // started by the first of m_pending
    QTimer m_writeTimer;
    QThreadPool m_writer;                   // one thread, so writes land in order
};
