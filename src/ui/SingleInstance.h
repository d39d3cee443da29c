// SPDX-License-Identifier: MIT
#pragma once

#include <QObject>
#include <QStringList>

#include <optional>

class QLocalServer;
class QLocalSocket;

// One Quillo window per user: the first `quillo` serves a local socket; a later
// `quillo FILE…` hands its files to it and exits.
//
// The socket lives only in a folder that belongs to this user and that nobody else may write
// (the session's runtime folder, else a private folder under the user's cache or data
// folder), and a launch hands files only to a socket file of its own user served by a process
// of its own user: the paths the user opens never go to anyone else. A lock file beside the
// socket decides which of two launches serves it, so two quick launches never open two
// windows, and a socket is removed only by the lock's holder, and only when it is this user's.
//
// The message is a compact JSON array of at most maxPaths absolute paths, each at most
// maxPathBytes bytes in the file system's encoding, the whole at most maxMessageSize bytes.
// The window serves at most maxConnections launches at a time, each for at most
// connectionTimeout(); anything else is dropped and never reaches the window.
class SingleInstance : public QObject
{
    Q_OBJECT
public:
    static constexpr qint64 maxMessageSize = 1024 * 1024;
    static constexpr int maxPaths = 256;
    static constexpr int maxPathBytes = 4095; // PATH_MAX less the terminating NUL
    static constexpr int maxConnections = 8;
    static constexpr int defaultConnectionTimeoutMs = 5000;

    // What handOver() did.
    enum class HandOver {
        Taken,      // the running window has the files
        NoWindow,   // nobody serves the socket
        NotOurs,    // the socket, its folder or the process behind it is not this user's:
                    // nothing was sent
        Unsendable, // the list breaks the message's limits: nothing was sent
    };
    Q_ENUM(HandOver)
    // What start() made of this launch.
    enum class Role {
        HandedOver, // another window has the files: this launch is done
        Serving,    // this launch serves the socket: it is the window later launches use
        Alone,      // this launch runs a window of its own without serving the socket
    };
    Q_ENUM(Role)

    // The session's runtime folder ($XDG_RUNTIME_DIR) when it is a private folder, else
    // "Quillo/run" under the user's cache folder, else under the data folder, created with
    // mode 0700 (and narrowed to it when it is this user's and wider). Empty when none can be
    // had: the window then runs on its own.
    static QString privateFolder();
    // The socket in privateFolder(); empty when there is none.
    static QString defaultSocketName();
    // True when `folder` is a folder (not a link to one) owned by this user that neither its
    // group nor others may write.
    static bool isPrivateFolder(const QString &folder);

    explicit SingleInstance(QString socketName = defaultSocketName(), QObject *parent = nullptr);
    ~SingleInstance() override;

    // Hands `paths` to the window serving the socket. Relative paths are made absolute
    // against the current folder first.
    HandOver handOver(const QStringList &paths, int timeoutMs = 2000);
    // Serves the socket: takes the lock, removes a socket of this user that nobody serves any
    // more, listens. False when another launch holds the lock, the folder is not private, a
    // socket of another user is in the way, or listening fails.
    bool listen();
    // The start of a launch: hands `paths` to the running window or becomes it. A launch
    // that finds the lock held waits up to `waitMs` for its holder to listen.
    Role start(const QStringList &paths, int waitMs = 5000);

    // How long one launch may take to deliver its message.
    int connectionTimeout() const { return m_connectionTimeoutMs; }
    void setConnectionTimeout(int ms) { m_connectionTimeoutMs = ms; }

    // The message for `paths` (already absolute), or nothing when it would break the limits.
    static std::optional<QByteArray> message(const QStringList &paths);
    // The paths in `message`, or nothing when it is not a message within the limits.
    static std::optional<QStringList> paths(const QByteArray &message);

signals:
    // Files handed over by a later launch, in its order (possibly none: just show the window).
    void filesReceived(const QStringList &paths);

private:
    enum class Listen { Listening, LockBusy, Failed };
    Listen tryListen();
    bool lock();
    void unlock();
    void acceptConnection();
    void receive(QLocalSocket *socket);

    QString m_socketName;
    QLocalServer *m_server = nullptr;
    int m_lockFile = -1;
    int m_connections = 0;
    bool m_closing = false;
    int m_connectionTimeoutMs = defaultConnectionTimeoutMs;
};
