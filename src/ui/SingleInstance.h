// SPDX-License-Identifier: MIT
#pragma once

#include <QObject>
#include <QStringList>

class QLocalServer;

// One Quillo window per user session: the first `quillo` listens on a local socket; a later
// `quillo FILE…` hands its files to it and exits. The message is a JSON array of absolute
// paths, at most maxMessageSize bytes.
class SingleInstance : public QObject
{
    Q_OBJECT
public:
    static constexpr qint64 maxMessageSize = 1024 * 1024;

    // The socket of the user's session (in the runtime folder, else the temporary folder).
    static QString defaultSocketName();

    explicit SingleInstance(QString socketName = defaultSocketName(), QObject *parent = nullptr);
    ~SingleInstance() override;

    // Hands `paths` (made absolute against the current folder) to a running instance.
    // True when one took them; false when none is running.
    bool handOver(const QStringList &paths, int timeoutMs = 2000);
    // Starts listening; false when the socket cannot be made (the app then runs on its own).
    bool listen();

signals:
    // Files handed over by a later launch, in its order (possibly none: just show the window).
    void filesReceived(const QStringList &paths);

private:
    void acceptConnection();

    QString m_socketName;
    QLocalServer *m_server = nullptr;
};
