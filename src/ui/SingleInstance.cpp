// SPDX-License-Identifier: MIT
#include "ui/SingleInstance.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QLocalServer>
#include <QLocalSocket>
#include <QStandardPaths>
#include <QThread>
#include <QTimer>

#include <cerrno>
#include <fcntl.h>
#include <memory>
#include <sys/file.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace Qt::StringLiterals;

namespace {

const QString socketFileName = u"quillo-window.socket"_s;

QByteArray encoded(const QString &path)
{
    return QFile::encodeName(path);
}

QString folderOf(const QString &socketName)
{
    return QFileInfo(socketName).path();
}

// Creates `folder` with mode 0700 (its parents as usual) and makes sure it is this user's
// own folder that nobody else may enter. A folder of this user with a wider mode is narrowed;
// anything else in its place is left alone and refused.
bool makePrivateFolder(const QString &folder)
{
    if (!QDir().mkpath(QFileInfo(folder).path()))
        return false;
    const QByteArray path = encoded(folder);
    if (::mkdir(path.constData(), 0700) != 0 && errno != EEXIST)
        return false;
    struct stat info {};
    if (::lstat(path.constData(), &info) != 0 || !S_ISDIR(info.st_mode) || info.st_uid != ::geteuid())
        return false;
    if ((info.st_mode & 0077) != 0 && ::chmod(path.constData(), 0700) != 0)
        return false;
    return SingleInstance::isPrivateFolder(folder);
}

// The user behind the other end of a connected local socket, as the kernel recorded it when
// that end connected or listened: a socket file's owner can be changed, this cannot.
std::optional<uid_t> peerUser(const QLocalSocket &socket)
{
    ucred credentials{};
    socklen_t size = sizeof credentials;
    if (::getsockopt(int(socket.socketDescriptor()), SOL_SOCKET, SO_PEERCRED, &credentials, &size)
        != 0)
        return std::nullopt;
    return credentials.uid;
}

// A path a launch may hand over: absolute, with no NUL, short enough to name a file.
bool isAcceptablePath(const QString &path)
{
    return path.startsWith(u'/') && !path.contains(QChar(0))
           && encoded(path).size() <= SingleInstance::maxPathBytes;
}

} // namespace

bool SingleInstance::isPrivateFolder(const QString &folder)
{
    if (folder.isEmpty())
        return false;
    struct stat info {};
    if (::lstat(encoded(QDir::cleanPath(folder)).constData(), &info) != 0)
        return false;
    return S_ISDIR(info.st_mode) && info.st_uid == ::geteuid()
           && (info.st_mode & (S_IWGRP | S_IWOTH)) == 0;
}

QString SingleInstance::privateFolder()
{
    // Without a runtime folder (ssh sessions, some containers) the shared temporary folder is
    // no place for the socket: another user could make the folder or the name first.
    const QString runtime = QDir::cleanPath(qEnvironmentVariable("XDG_RUNTIME_DIR"));
    if (runtime.startsWith(u'/') && isPrivateFolder(runtime))
        return runtime;
    for (const auto location : {QStandardPaths::GenericCacheLocation, QStandardPaths::GenericDataLocation}) {
        const QString base = QStandardPaths::writableLocation(location);
        if (base.isEmpty())
            continue;
        const QString folder = base + u"/Quillo/run"_s;
        if (makePrivateFolder(folder))
            return folder;
    }
    return {};
}

QString SingleInstance::defaultSocketName()
{
    const QString folder = privateFolder();
    return folder.isEmpty() ? QString() : QDir(folder).filePath(socketFileName);
}

SingleInstance::SingleInstance(QString socketName, QObject *parent)
    : QObject(parent), m_socketName(std::move(socketName))
{
}

SingleInstance::~SingleInstance()
{
    // The socket goes before the lock, so the next holder never finds it served. Launches
    // still talking are cut off without reaching the window.
    m_closing = true;
    delete m_server;
    m_server = nullptr;
    unlock();
}

std::optional<QByteArray> SingleInstance::message(const QStringList &paths)
{
    if (paths.size() > maxPaths)
        return std::nullopt;
    QJsonArray array;
    for (const QString &path : paths) {
        if (!isAcceptablePath(path))
            return std::nullopt;
        array.append(path);
    }
    QByteArray bytes = QJsonDocument(array).toJson(QJsonDocument::Compact);
    if (bytes.size() > maxMessageSize)
        return std::nullopt;
    return bytes;
}

std::optional<QStringList> SingleInstance::paths(const QByteArray &message)
{
    if (message.size() > maxMessageSize)
        return std::nullopt;
    QJsonParseError error{};
    const QJsonDocument document = QJsonDocument::fromJson(message, &error);
    if (error.error != QJsonParseError::NoError || !document.isArray())
        return std::nullopt;
    const QJsonArray array = document.array();
    if (array.size() > maxPaths)
        return std::nullopt;
    QStringList paths;
    for (const QJsonValue &value : array) {
        if (!value.isString() || !isAcceptablePath(value.toString()))
            return std::nullopt;
        paths.append(value.toString());
    }
    return paths;
}

SingleInstance::HandOver SingleInstance::handOver(const QStringList &paths, int timeoutMs)
{
    if (m_socketName.isEmpty())
        return HandOver::NoWindow;
    if (!isPrivateFolder(folderOf(m_socketName)))
        return HandOver::NotOurs;
    struct stat info {};
    if (::lstat(encoded(m_socketName).constData(), &info) != 0)
        return HandOver::NoWindow;
    if (info.st_uid != ::geteuid())
        return HandOver::NotOurs;
    if (!S_ISSOCK(info.st_mode))
        return HandOver::NoWindow; // left over; the next window to listen removes it

    QLocalSocket socket;
    socket.connectToServer(m_socketName);
    if (!socket.waitForConnected(timeoutMs))
        return HandOver::NoWindow;
    if (peerUser(socket) != ::geteuid()) {
        socket.abort();
        return HandOver::NotOurs;
    }

    QStringList absolute;
    for (const QString &path : paths) {
        if (path.contains(QChar(0)))
            absolute.append(path); // no file's name: message() refuses it
        else if (!path.isEmpty())
            absolute.append(QFileInfo(path).absoluteFilePath());
    }
    const std::optional<QByteArray> bytes = message(absolute);
    if (!bytes) {
        socket.abort();
        return HandOver::Unsendable;
    }
    socket.write(*bytes);
    const QDeadlineTimer deadline(timeoutMs);
    while (socket.bytesToWrite() > 0) {
        if (!socket.waitForBytesWritten(int(deadline.remainingTime())))
            return HandOver::NoWindow;
    }
    socket.disconnectFromServer();
    if (socket.state() != QLocalSocket::UnconnectedState)
        socket.waitForDisconnected(int(deadline.remainingTime()));
    return HandOver::Taken;
}

bool SingleInstance::listen()
{
    return tryListen() == Listen::Listening;
}

SingleInstance::Listen SingleInstance::tryListen()
{
    if (m_server)
        return Listen::Listening;
    if (m_socketName.isEmpty() || !isPrivateFolder(folderOf(m_socketName)))
        return Listen::Failed;

    if (m_lockFile < 0) {
        const int file = ::open(encoded(m_socketName + u".lock"_s).constData(),
                                O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
        if (file < 0)
            return Listen::Failed;
        struct stat info {};
        if (::fstat(file, &info) != 0 || !S_ISREG(info.st_mode) || info.st_uid != ::geteuid()) {
            ::close(file);
            return Listen::Failed;
        }
        if (::flock(file, LOCK_EX | LOCK_NB) != 0) {
            const bool busy = errno == EWOULDBLOCK;
            ::close(file);
            return busy ? Listen::LockBusy : Listen::Failed;
        }
        m_lockFile = file;
    }

    // With the lock held no other launch serves the socket: whatever is at its name was left
    // by a window that ended without closing it, and may go if it is this user's.
    const QByteArray path = encoded(m_socketName);
    struct stat info {};
    if (::lstat(path.constData(), &info) == 0) {
        if (S_ISDIR(info.st_mode) || info.st_uid != ::geteuid() || ::unlink(path.constData()) != 0) {
            unlock();
            return Listen::Failed;
        }
    }

    auto server = std::make_unique<QLocalServer>(this);
    server->setSocketOptions(QLocalServer::UserAccessOption);
    if (!server->listen(m_socketName)) {
        unlock();
        return Listen::Failed;
    }
    m_server = server.release();
    connect(m_server, &QLocalServer::newConnection, this, &SingleInstance::acceptConnection);
    return Listen::Listening;
}

SingleInstance::Role SingleInstance::start(const QStringList &paths, int waitMs)
{
    const QDeadlineTimer deadline(waitMs);
    for (;;) {
        switch (handOver(paths, waitMs)) {
        case HandOver::Taken:
            return Role::HandedOver;
        case HandOver::NotOurs:
        case HandOver::Unsendable:
            return Role::Alone;
        case HandOver::NoWindow:
            break;
        }
        switch (tryListen()) {
        case Listen::Listening:
            return Role::Serving;
        case Listen::Failed:
            return Role::Alone;
        case Listen::LockBusy:
            break;
        }
        // Another launch holds the lock: it is about to listen, or has just closed.
        if (deadline.hasExpired())
            return Role::Alone;
        QThread::msleep(50);
    }
}

void SingleInstance::unlock()
{
    if (m_lockFile >= 0) {
        ::close(m_lockFile);
        m_lockFile = -1;
    }
}

void SingleInstance::acceptConnection()
{
    while (QLocalSocket *socket = m_server->nextPendingConnection()) {
        if (m_connections >= maxConnections) {
            // Enough launches are talking already; this one's sender sees the connection
            // close and tries again.
            socket->abort();
            socket->deleteLater();
            continue;
        }
        receive(socket);
    }
}

void SingleInstance::receive(QLocalSocket *socket)
{
    struct Connection
    {
        QByteArray buffer;
        bool tooLong = false;
        bool timedOut = false;
        bool closed = false;
    };
    auto connection = std::make_shared<Connection>();
    ++m_connections;
    socket->setReadBufferSize(maxMessageSize + 1);

    auto *deadline = new QTimer(socket);
    deadline->setSingleShot(true);
    connect(deadline, &QTimer::timeout, socket, [socket, connection] {
        connection->timedOut = true;
        socket->abort();
    });
    deadline->start(m_connectionTimeoutMs);

    const auto read = [socket, connection] {
        if (connection->tooLong)
            return;
        connection->buffer.append(socket->readAll());
        if (connection->buffer.size() > maxMessageSize) {
            connection->tooLong = true;
            connection->buffer = QByteArray();
        }
    };
    connect(socket, &QLocalSocket::readyRead, socket, [socket, connection, read] {
        read();
        if (connection->tooLong)
            socket->abort();
    });
    connect(socket, &QLocalSocket::disconnected, this, [this, socket, connection, read] {
        if (connection->closed || m_closing)
            return;
        connection->closed = true;
        --m_connections;
        socket->deleteLater();
        // A launch that took too long or sent nothing (it found the window but would not
        // hand over) is dropped without a word; one that sent something other than a list of
        // paths brings the window forward with no files.
        if (connection->timedOut)
            return;
        read();
        if (!connection->tooLong && connection->buffer.isEmpty())
            return;
        emit filesReceived(paths(connection->buffer).value_or(QStringList()));
    });
}
