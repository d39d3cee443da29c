// SPDX-License-Identifier: MIT
// The hand-over of files from a later launch to the running window: where the socket may
// live, never to or through another user, one window however quickly launches follow each
// other, and the limits on what a launch may send.
//
// The cases with a second user make folders, sockets and listeners of `nobody` from inside
// this process (chown, a forked listener that drops to `nobody`), so they need root; run as
// anyone else they are skipped.
#include "ui/SingleInstance.h"

#include "model/AppModel.h"
#include "ui/MainWindow.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QLocalSocket>
#include <QProcess>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <QScopeGuard>

#include <algorithm>
#include <atomic>
#include <cstring>
#include <fcntl.h>
#include <memory>
#include <optional>
#include <poll.h>
#include <pwd.h>
#include <sys/file.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

using namespace Qt::StringLiterals;

namespace {

// Skip message shared by the cases for which otherUser() returned nothing.
const char *const needsRoot = "needs root: the case makes files and a listener of another user";

// The zero defaults are root's own IDs and serve only as placeholders: otherUser() returns either
// a real entry with a nonzero user ID or nothing.
struct OtherUser
{
    uid_t uid = 0;
    gid_t gid = 0;
};

// `nobody`, when this process may act for it.
std::optional<OtherUser> otherUser()
{
    // The effective user decides whether chown and setresuid are permitted, so that is the one
    // checked, not the user who started the process.
    if (::geteuid() != 0)
        return std::nullopt;
    // getpwnam() returns a pointer to storage that a later lookup may overwrite, so the two IDs
    // are copied out. An entry with user ID 0 is turned down because it would be the same user as
    // this process.
    const passwd *entry = ::getpwnam("nobody");
    if (!entry || entry->pw_uid == 0)
        return std::nullopt;
    return OtherUser{entry->pw_uid, entry->pw_gid};
}

// System calls need the path in the file system's encoding. Where the result is used through
// constData(), the array has to live until the call returns; a temporary does so within one full
// expression.
QByteArray encoded(const QString &path)
{
    return QFile::encodeName(path);
}

// lchown() changes a link itself and not what it points to. Giving a file away needs root, so
// callers first make sure that otherUser() returned someone.
bool giveTo(const QString &path, const OtherUser &user)
{
    return ::lchown(encoded(path).constData(), user.uid, user.gid) == 0;
}

// A failed lstat() yields uid_t(-1), which belongs to no user, so a file that has vanished fails
// the owner comparison instead of passing as root's.
uid_t ownerOf(const QString &path)
{
    struct stat info {};
    return ::lstat(encoded(path).constData(), &info) == 0 ? info.st_uid : uid_t(-1);
}

// The mask drops the file type and keeps the permission bits with setuid, setgid and sticky, so a
// folder of mode 040700 compares equal to 0700. A missing file gives 0.
mode_t modeOf(const QString &path)
{
    struct stat info {};
    return ::lstat(encoded(path).constData(), &info) == 0 ? (info.st_mode & 07777) : 0;
}

// lstat() does not follow links, so a link to a socket does not count as one.
bool isSocket(const QString &path)
{
    struct stat info {};
    return ::lstat(encoded(path).constData(), &info) == 0 && S_ISSOCK(info.st_mode);
}

// The extra byte copies the terminating zero that QByteArray keeps after its data. Path and
// terminator must fit in sun_path, 108 bytes on Linux, which is why callers use a name as short as
// "s" in a temporary folder.
sockaddr_un addressOf(const QString &path)
{
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    const QByteArray bytes = encoded(path);
    std::memcpy(address.sun_path, bytes.constData(), size_t(bytes.size()) + 1);
    return address;
}

// A socket file that nobody serves any more, as a window that crashed leaves it.
bool leaveDeadSocket(const QString &path)
{
    const int descriptor = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    const sockaddr_un address = addressOf(path);
    // bind() creates the socket file and close() does not remove it. As listen() is never called,
    // a later connection finds the file but is refused.
    const bool bound = ::bind(descriptor, reinterpret_cast<const sockaddr *>(&address),
                              sizeof address) == 0;
    ::close(descriptor);
    return bound;
}

// Sends `bytes` as a launch that is not Quillo might, then closes. The window's side runs on
// this thread's event loop meanwhile.
void sendRaw(const QString &socketName, const QByteArray &bytes)
{
    // The sender needs its own thread because its waits block, while the window under test can
    // only accept and read when this thread's event loop runs. The flag is atomic as both threads
    // use it.
    std::atomic_bool done = false;
    std::thread sender([&] {
        QLocalSocket socket;
        socket.connectToServer(socketName);
        if (socket.waitForConnected(3000)) {
            socket.write(bytes);
            // Writes continue until the buffer is empty or a wait fails. The window may close the
            // connection early, for example on an oversized message, and the failed wait then ends
            // the loop.
            while (socket.bytesToWrite() > 0 && socket.waitForBytesWritten(3000)) {
            }
            socket.disconnectFromServer();
            // The disconnect may already be complete by now, and then there is nothing to wait
            // for.
            if (socket.state() != QLocalSocket::UnconnectedState)
                socket.waitForDisconnected(3000);
        }
        done = true;
    });
    QElapsedTimer clock;
    clock.start();
    // Handles window events in 10 ms steps until the sender is done. After 20 seconds it stops
    // doing so and join() waits for the thread, whose own waits are limited to 3 seconds each.
    while (!done && clock.elapsed() < 20'000)
        QTest::qWait(10);
    sender.join();
}

// A listener in a forked child: it binds `path` as this user, gives the socket file to
// `fileOwner` when asked, then listens as `listener` when asked, and counts the bytes every
// connection brings until told to stop. Only system calls run in the child.
class ChildListener
{
public:
    // Binding, changing the file's owner, changing the process's user and listening happen in this
    // order because each step needs the rights or the result of the one before. An empty optional
    // leaves its step out.
    ChildListener(const QString &path, std::optional<OtherUser> fileOwner,
                  std::optional<OtherUser> listener)
    {
        // Three one-way pipes: `ready` tells the parent that the child listens, `control` tells
        // the child to stop, and `report` carries the byte count back. If one cannot be made,
        // m_pid stays -1 and isListening() is false.
        int ready[2], control[2], report[2];
        if (::pipe2(ready, O_CLOEXEC) != 0 || ::pipe2(control, O_CLOEXEC) != 0
            || ::pipe2(report, O_CLOEXEC) != 0)
            return;
        // Address and file name are prepared before the fork because the child of a threaded
        // process should not allocate memory: another thread may have held the allocator's lock at
        // that moment.
        const sockaddr_un address = addressOf(path);
        const QByteArray file = encoded(path);
        m_pid = ::fork();
        if (m_pid == 0) {
            ::close(ready[0]);
            ::close(control[1]);
            ::close(report[0]);
            const int descriptor = ::socket(AF_UNIX, SOCK_STREAM, 0);
            if (::bind(descriptor, reinterpret_cast<const sockaddr *>(&address), sizeof address) != 0)
                ::_exit(1);
            // Only root can give the file away, so this comes before the child drops to the other
            // user.
            if (fileOwner && ::lchown(file.constData(), fileOwner->uid, fileOwner->gid) != 0)
                ::_exit(2);
            // The group changes first, since a process that has given up root may no longer change
            // it. Real, effective and saved IDs are all set, which leaves no way back. It also
            // precedes listen() because Linux notes the listening process's user there, and that
            // is what a connecting launch is told.
            if (listener
                && (::setresgid(listener->gid, listener->gid, listener->gid) != 0
                    || ::setresuid(listener->uid, listener->uid, listener->uid) != 0))
                ::_exit(3);
            // The byte goes out only once connections can be made, so the parent does not start a
            // hand-over too early. An exit at any earlier step closes the pipe without it.
            if (::listen(descriptor, 8) != 0 || ::write(ready[1], "r", 1) != 1)
                ::_exit(4);
            long long total = 0;
            for (;;) {
                pollfd watched[2] = {{descriptor, POLLIN, 0}, {control[0], POLLIN, 0}};
                // Waits for a connection or for the parent to close its control end, which wakes
                // poll() with a hang-up. The 30 second limit ends the child if neither happens.
                if (::poll(watched, 2, 30'000) <= 0)
                    break;
                // Connections that came before the word to stop still count.
                if ((watched[0].revents & POLLIN) == 0)
                    break;
                const int connection = ::accept(descriptor, nullptr, nullptr);
                char buffer[4096];
                ssize_t got = 0;
                // Reads until the other side closes, adding to the total over all connections. A
                // connection closed without data adds nothing.
                while ((got = ::read(connection, buffer, sizeof buffer)) > 0)
                    total += got;
                ::close(connection);
            }
            ::_exit(::write(report[1], &total, sizeof total) == sizeof total ? 0 : 5);
        }
        ::close(ready[1]);
        ::close(control[0]);
        ::close(report[1]);
        m_control = control[1];
        m_report = report[0];
        char byte = 0;
        // read() returns 0 when the child exits before it is ready. That works only because the
        // parent has just closed its own copy of the write end; otherwise this would wait forever.
        m_listening = m_pid > 0 && ::read(ready[0], &byte, 1) == 1;
        ::close(ready[0]);
    }
    // Stops and reaps the child even when a test returns early on a failed check; if the count was
    // already fetched, the call does nothing.
    ~ChildListener() { bytesReceived(); }

    bool isListening() const { return m_listening; }

    // Stops the child; the bytes all connections brought it, or -1 when it failed.
    long long bytesReceived()
    {
        // The count can be fetched once: the first call ends the child and sets m_pid to -1, so
        // later calls return -1 and do not close the descriptors twice.
        if (m_pid <= 0)
            return -1;
        ::close(m_control);
        // Closing the control pipe was the word to stop. The read then waits for the child's
        // total, and anything short of a full number counts as failure.
        long long total = -1;
        if (::read(m_report, &total, sizeof total) != sizeof total)
            total = -1;
        ::close(m_report);
        ::waitpid(m_pid, nullptr, 0);
        m_pid = -1;
        return total;
    }

private:
    pid_t m_pid = -1;
    int m_control = -1;
    int m_report = -1;
    bool m_listening = false;
};

// Saves an environment variable and puts it back.
class EnvironmentVariable
{
public:
    // Whether the variable was set is stored apart from its value, because an unset variable and
    // an empty one both read as an empty array but must be restored differently.
    explicit EnvironmentVariable(const char *name)
        : m_name(name), m_set(qEnvironmentVariableIsSet(name)), m_value(qgetenv(name))
    {
    }
    ~EnvironmentVariable()
    {
        if (m_set)
            qputenv(m_name, m_value);
        else
            qunsetenv(m_name);
    }
    void set(const QString &value) { qputenv(m_name, encoded(value)); }
    void unset() { qunsetenv(m_name); }

private:
    // Only the pointer is kept, so the name has to outlive this object, as a string literal does.
    const char *m_name;
    bool m_set;
    QByteArray m_value;
};

// QUILLO_APP is a macro from the build and has to expand to a string literal, or QStringLiteral
// does not compile.
QString quilloApp()
{
    return QStringLiteral(QUILLO_APP);
}

} // namespace

// The window's side runs on the test's thread, and its event loop turns only inside QTRY_ checks
// and qWait(). A launch that waits for the window's answer therefore runs on a second thread; on
// the same one, each side would wait for the other. Results written there are read after join().
class TestSingleInstance : public QObject
{
    Q_OBJECT

private slots:
    void secondLaunchHandsOverItsFiles();
    void noRunningWindowMeansNoHandOver();

    void privateFolder_data();
    void privateFolder();
    void refusesAFolderThatIsNotPrivate_data();
    void refusesAFolderThatIsNotPrivate();
    void handsNothingToAnotherUser_data();
    void handsNothingToAnotherUser();
    void neverRemovesAnotherUsersSocket();

    void oneWindowServesTheSocket_data();
    void oneWindowServesTheSocket();
    void quickLaunchesOpenOneWindow_data();
    void quickLaunchesOpenOneWindow();

    void messages_data();
    void messages();
    void senderKeepsToTheLimits_data();
    void senderKeepsToTheLimits();
    void connectionLimit();
    void slowLaunchIsCutOff_data();
    void slowLaunchIsCutOff();
    void refusedPathNeverReachesTheWindow_data();
    void refusedPathNeverReachesTheWindow();
};

void TestSingleInstance::secondLaunchHandsOverItsFiles()
{
    QTemporaryDir dir;
    const QString socket = dir.filePath(u"s"_s);
    SingleInstance first(socket);
    QVERIFY(first.listen());
    QSignalSpy received(&first, &SingleInstance::filesReceived);

    // Starts with a value the test does not expect, so Taken can only come from handOver().
    SingleInstance::HandOver handed = SingleInstance::HandOver::NoWindow;
    std::thread second([&] {
        SingleInstance other(socket);
        handed = other.handOver({u"/tmp/Friends.vcf"_s, u"relative/Club.xlsx"_s});
    });
    QTRY_COMPARE(received.size(), 1);
    second.join();
    QCOMPARE(handed, SingleInstance::HandOver::Taken);
    // Each signal carries the whole list as its first argument. The absolute path arrives
    // unchanged; the relative one is resolved against the working directory, which both sides
    // share here.
    QCOMPARE(received.constFirst().constFirst().toStringList(),
             (QStringList{u"/tmp/Friends.vcf"_s, QDir::current().absoluteFilePath(u"relative/Club.xlsx"_s)}));
}

void TestSingleInstance::noRunningWindowMeansNoHandOver()
{
    QTemporaryDir dir;
    SingleInstance lone(dir.filePath(u"s"_s));
    // No other thread is needed: nobody listens, so there is no answer to wait for. The second
    // argument limits the attempt to 200 ms.
    QCOMPARE(lone.handOver({u"/tmp/a.vcf"_s}, 200), SingleInstance::HandOver::NoWindow);
    // A socket left behind by a crashed window does not stop a new one from listening.
    QFile stale(dir.filePath(u"stale"_s));
    QVERIFY(stale.open(QIODevice::WriteOnly) && stale.write("x") == 1);
    stale.close();
    // Here the name is taken by an ordinary file. A launch must see that as no window, and
    // listen() must still succeed at that same name.
    SingleInstance fresh(dir.filePath(u"stale"_s));
    QCOMPARE(fresh.handOver({u"/tmp/a.vcf"_s}, 200), SingleInstance::HandOver::NoWindow);
    QVERIFY(fresh.listen());
}

// Where the socket lives, from the session's runtime folder and the user's cache and data
// folders as they are found.
void TestSingleInstance::privateFolder_data()
{
    QTest::addColumn<QString>("runtime");    // none, private, other user, open, link, relative
    QTest::addColumn<QString>("cacheFolder"); // what is at <cache>/Quillo/run beforehand
    QTest::addColumn<QString>("dataFolder");  // what is at <data>/Quillo/run beforehand
    QTest::addColumn<QString>("expected");    // runtime, cache, data or none
    // The rows walk down the order of preference: runtime folder, cache folder, data folder, none.
    // An unfit runtime folder is passed over, while an own cache folder that is too open is kept
    // and narrowed.
    QTest::newRow("the runtime folder") << u"private"_s << u"none"_s << u"none"_s << u"runtime"_s;
    QTest::newRow("no runtime folder") << u"none"_s << u"none"_s << u"none"_s << u"cache"_s;
    QTest::newRow("runtime folder of another user") << u"other user"_s << u"none"_s << u"none"_s
                                                    << u"cache"_s;
    QTest::newRow("runtime folder others may write") << u"open"_s << u"none"_s << u"none"_s
                                                     << u"cache"_s;
    QTest::newRow("runtime folder through a link") << u"link"_s << u"none"_s << u"none"_s
                                                   << u"cache"_s;
    QTest::newRow("relative runtime folder") << u"relative"_s << u"none"_s << u"none"_s
                                             << u"cache"_s;
    QTest::newRow("cache folder already made") << u"none"_s << u"private"_s << u"none"_s
                                               << u"cache"_s;
    QTest::newRow("own cache folder too open is narrowed") << u"none"_s << u"open"_s << u"none"_s
                                                           << u"cache"_s;
    QTest::newRow("cache folder of another user") << u"none"_s << u"other user"_s << u"none"_s
                                                  << u"data"_s;
    QTest::newRow("cache folder is a link") << u"none"_s << u"link"_s << u"none"_s << u"data"_s;
    QTest::newRow("no folder of the user's own") << u"none"_s << u"other user"_s
                                                 << u"other user"_s << u"none"_s;
}

void TestSingleInstance::privateFolder()
{
    QFETCH(QString, runtime);
    QFETCH(QString, cacheFolder);
    QFETCH(QString, dataFolder);
    QFETCH(QString, expected);
    const std::optional<OtherUser> other = otherUser();
    // Looking at the data folder too is unnecessary, because the one row that gives it to another
    // user does the same with the cache folder.
    if (!other && (runtime == u"other user" || cacheFolder == u"other user"))
        QSKIP(needsRoot);

    QTemporaryDir dir;
    const QString elsewhere = dir.filePath(u"elsewhere"_s);
    // The link's target is itself private, mode 0700, so a row that refuses the link does so
    // because it is a link and not because of where it leads.
    QVERIFY(QDir().mkpath(elsewhere) && QFile::setPermissions(elsewhere, QFile::ReadOwner
                                                                   | QFile::WriteOwner | QFile::ExeOwner));
    // Makes `folder` as a row says.
    const auto make = [&](const QString &folder, const QString &kind) {
        // Returns false when a step fails, and the QVERIFY around each call reports it. For "none"
        // nothing is made, so privateFolder() has to cope with a missing folder.
        if (kind == u"none")
            return true;
        // Only the parent is created, as the link itself has to take the folder's name.
        if (kind == u"link")
            return QDir().mkpath(QFileInfo(folder).path()) && QFile::link(elsewhere, folder);
        if (!QDir().mkpath(folder))
            return false;
        if (kind == u"other user")
            return ::chmod(encoded(folder).constData(), 0700) == 0 && giveTo(folder, *other);
        // chmod() sets the mode exactly; the mode given at creation would be reduced by the
        // process's umask.
        return ::chmod(encoded(folder).constData(), kind == u"open" ? 0777 : 0700) == 0;
    };

    // The three variables are saved before they are changed and put back when the function
    // returns, also after a failed check, so one row cannot affect the next.
    EnvironmentVariable runtimeVariable("XDG_RUNTIME_DIR");
    EnvironmentVariable cacheVariable("XDG_CACHE_HOME");
    EnvironmentVariable dataVariable("XDG_DATA_HOME");
    const QString runtimeFolder = dir.filePath(u"runtime"_s);
    const QString cacheRun = dir.filePath(u"cache/Quillo/run"_s);
    const QString dataRun = dir.filePath(u"data/Quillo/run"_s);
    if (runtime == u"none")
        runtimeVariable.unset();
    else if (runtime == u"relative")
        runtimeVariable.set(u"runtime"_s);
    else
        runtimeVariable.set(runtimeFolder);
    // The relative row creates no folder: the value "runtime" has to be refused for its form
    // alone.
    QVERIFY(runtime == u"relative" || make(runtimeFolder, runtime));
    cacheVariable.set(dir.filePath(u"cache"_s));
    dataVariable.set(dir.filePath(u"data"_s));
    QVERIFY(make(cacheRun, cacheFolder));
    QVERIFY(make(dataRun, dataFolder));

    const QString folder = SingleInstance::privateFolder();
    const QString wanted = expected == u"runtime" ? runtimeFolder
                           : expected == u"cache" ? cacheRun
                           : expected == u"data"  ? dataRun
                                                  : QString();
    QCOMPARE(folder, wanted);
    if (!folder.isEmpty()) {
        QVERIFY(SingleInstance::isPrivateFolder(folder));
        // A runtime folder is used as it was found, so its mode is not checked. The cache and data
        // folders must end up at 0700, whether just made or narrowed from 0777.
        if (expected != u"runtime")
            QCOMPARE(modeOf(folder), mode_t(0700));
        QCOMPARE(SingleInstance::defaultSocketName(), folder + u"/quillo-window.socket"_s);
    } else {
        QCOMPARE(SingleInstance::defaultSocketName(), QString());
    }
    // Another user's folder is left as it was found.
    if (cacheFolder == u"other user")
        QCOMPARE(ownerOf(cacheRun), other->uid);
    // The link must still be there, neither replaced by a folder nor removed.
    if (cacheFolder == u"link")
        QVERIFY(QFileInfo(cacheRun).isSymLink());
}

// A socket named in a folder that is not this user's own is neither served nor used.
void TestSingleInstance::refusesAFolderThatIsNotPrivate_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<bool>("isPrivate");
    // A folder counts as private when it belongs to this user, is no link, and neither group nor
    // others may write to it. Reading is allowed, so 0755 passes while 0770 does not.
    QTest::newRow("private folder") << u"private"_s << true;
    QTest::newRow("private folder others may read") << u"readable"_s << true;
    QTest::newRow("folder of another user") << u"other user"_s << false;
    QTest::newRow("folder others may write") << u"open"_s << false;
    // The sticky bit stops users from deleting each other's files, but anyone can still create one
    // there, so 01777 is refused like 0777.
    QTest::newRow("shared folder like /tmp") << u"sticky"_s << false;
    QTest::newRow("folder its group may write") << u"group"_s << false;
    QTest::newRow("link to a private folder") << u"link"_s << false;
}

void TestSingleInstance::refusesAFolderThatIsNotPrivate()
{
    QFETCH(QString, kind);
    QFETCH(bool, isPrivate);
    const std::optional<OtherUser> other = otherUser();
    if (kind == u"other user" && !other)
        QSKIP(needsRoot);
    QTemporaryDir dir;
    QString folder = dir.filePath(u"folder"_s);
    QVERIFY(QDir().mkpath(folder));
    const mode_t mode = kind == u"open"       ? 0777
                        : kind == u"sticky"   ? 01777
                        : kind == u"group"    ? 0770
                        : kind == u"readable" ? 0755
                                              : 0700;
    // The mode is set by a separate call because the umask would have trimmed 0777 or 0770 when
    // the folder was made.
    QCOMPARE(::chmod(encoded(folder).constData(), mode), 0);
    if (kind == u"other user")
        QVERIFY(giveTo(folder, *other));
    // The link leads to a folder of mode 0700 that would be accepted under its own name, so only
    // the link can be the cause of the refusal.
    if (kind == u"link") {
        QVERIFY(QFile::link(folder, dir.filePath(u"link"_s)));
        folder = dir.filePath(u"link"_s);
    }

    QCOMPARE(SingleInstance::isPrivateFolder(folder), isPrivate);
    const QString socket = folder + u"/s"_s;
    SingleInstance window(socket);
    QCOMPARE(window.listen(), isPrivate);
    if (!isPrivate) {
        QVERIFY(!QFileInfo::exists(socket));
        SingleInstance launch(socket);
        // Nothing listens here, yet the answer is NotOurs and not NoWindow: the folder is judged
        // before the lack of a window counts. start() then turns this into Alone, a window without
        // a socket.
        QCOMPARE(launch.handOver({u"/tmp/a.vcf"_s}, 500), SingleInstance::HandOver::NotOurs);
        QCOMPARE(launch.start({u"/tmp/a.vcf"_s}, 500), SingleInstance::Role::Alone);
    }
}

// A launch checks the socket file's owner and the user of the process behind it before it
// sends a byte; the listener counts what it got.
void TestSingleInstance::handsNothingToAnotherUser_data()
{
    QTest::addColumn<bool>("fileOfAnotherUser");
    QTest::addColumn<bool>("listenerOfAnotherUser");
    // The control row: it shows that the listener does receive and count a message, without which
    // the zero in the other rows would mean little. It also runs without root.
    QTest::newRow("this user's socket and listener") << false << false;
    QTest::newRow("listener of another user") << false << true;
    QTest::newRow("socket file of another user") << true << false;
    QTest::newRow("socket file and listener of another user") << true << true;
}

void TestSingleInstance::handsNothingToAnotherUser()
{
    QFETCH(bool, fileOfAnotherUser);
    QFETCH(bool, listenerOfAnotherUser);
    const bool ours = !fileOfAnotherUser && !listenerOfAnotherUser;
    const std::optional<OtherUser> other = otherUser();
    if (!ours && !other)
        QSKIP(needsRoot);
    QTemporaryDir dir;
    const QString socket = dir.filePath(u"s"_s);
    ChildListener listener(socket, fileOfAnotherUser ? other : std::nullopt,
                           listenerOfAnotherUser ? other : std::nullopt);
    QVERIFY(listener.isListening());

    SingleInstance launch(socket);
    const QStringList files{u"/home/ann/Private Contacts.vcf"_s};
    // This can run on the test's own thread because the listener is a separate process and does
    // not need this event loop.
    const SingleInstance::HandOver handed = launch.handOver(files, 3000);
    // Fetched after the hand-over, since it stops the listener. Connections still queued at that
    // moment are counted first.
    const long long bytes = listener.bytesReceived();
    if (ours) {
        QCOMPARE(handed, SingleInstance::HandOver::Taken);
        // The sizes must match exactly, so the launch sends the encoded message and nothing around
        // it.
        QCOMPARE(bytes, SingleInstance::message(files)->size());
    } else {
        QCOMPARE(handed, SingleInstance::HandOver::NotOurs);
        // The return value alone would not show that the check came before the sending; the
        // listener's own count does.
        QCOMPARE(bytes, 0);
    }
}

void TestSingleInstance::neverRemovesAnotherUsersSocket()
{
    const std::optional<OtherUser> other = otherUser();
    if (!other)
        QSKIP(needsRoot);
    QTemporaryDir dir;
    const QString socket = dir.filePath(u"s"_s);
    QVERIFY(leaveDeadSocket(socket));
    // The socket now looks like one left by another user's crashed window. This process runs as
    // root and could delete it, so what keeps the file is the class's own check and not the
    // system's permissions.
    QVERIFY(giveTo(socket, *other));

    SingleInstance window(socket);
    QVERIFY(!window.listen());
    QCOMPARE(window.start({u"/tmp/a.vcf"_s}, 500), SingleInstance::Role::Alone);
    // Checked after both listen() and start(), since either could have removed the file or put a
    // new one in its place.
    QVERIFY(isSocket(socket));
    QCOMPARE(ownerOf(socket), other->uid);
}

// Whatever order launches come in, one window serves the socket and keeps it.
void TestSingleInstance::oneWindowServesTheSocket_data()
{
    QTest::addColumn<QString>("before"); // serving, dead socket, left-over file, closed window
    QTest::addColumn<QString>("second"); // listen or start
    QTest::addColumn<bool>("secondServes");
    QTest::newRow("second listen while the first serves") << u"serving"_s << u"listen"_s << false;
    QTest::newRow("second start while the first serves") << u"serving"_s << u"start"_s << false;
    QTest::newRow("socket of a crashed window") << u"dead socket"_s << u"start"_s << true;
    QTest::newRow("left-over file at the name") << u"left-over file"_s << u"start"_s << true;
    QTest::newRow("after the first window closed") << u"closed window"_s << u"start"_s << true;
}

void TestSingleInstance::oneWindowServesTheSocket()
{
    QFETCH(QString, before);
    QFETCH(QString, second);
    QFETCH(bool, secondServes);
    QTemporaryDir dir;
    const QString socket = dir.filePath(u"s"_s);
    // Stays set only in the "serving" rows; for "closed window" it is reset again. The code below
    // uses it to tell whether another window is there to answer.
    std::unique_ptr<SingleInstance> first;
    if (before == u"serving" || before == u"closed window") {
        first = std::make_unique<SingleInstance>(socket);
        QVERIFY(first->listen());
        if (before == u"closed window")
            first.reset();
    } else if (before == u"dead socket") {
        QVERIFY(leaveDeadSocket(socket));
    } else {
        // Opening for writing creates an empty ordinary file at the socket's name.
        QFile file(socket);
        QVERIFY(file.open(QIODevice::WriteOnly));
    }
    std::unique_ptr<QSignalSpy> firstReceived;
    if (first)
        firstReceived = std::make_unique<QSignalSpy>(first.get(), &SingleInstance::filesReceived);

    SingleInstance next(socket);
    QSignalSpy nextReceived(&next, &SingleInstance::filesReceived);
    // A second listen() has to fail without taking the name from the first window; the third
    // launch below shows that the first one still gets the files.
    if (second == u"listen") {
        QCOMPARE(next.listen(), secondServes);
    } else if (first) {
        // The first window answers on this thread while the second launch waits for it.
        SingleInstance::Role role = SingleInstance::Role::Alone;
        // The temporary instance lives until start() returns, then is destroyed. Its end must not
        // remove the socket, which belongs to the first window.
        std::thread launch([&] { role = SingleInstance(socket).start({u"/tmp/Second.vcf"_s}); });
        QTRY_COMPARE(firstReceived->size(), 1);
        launch.join();
        QCOMPARE(role, SingleInstance::Role::HandedOver);
        QCOMPARE(firstReceived->constFirst().constFirst().toStringList(),
                 QStringList{u"/tmp/Second.vcf"_s});
    } else {
        // With no window to answer, start() needs no second thread: it takes the socket and serves
        // it on this one.
        QCOMPARE(next.start({u"/tmp/Second.vcf"_s}), SingleInstance::Role::Serving);
    }

    // A third launch reaches the window that serves, not one that lost its socket.
    SingleInstance::HandOver handed = SingleInstance::HandOver::NoWindow;
    std::thread third([&] { handed = SingleInstance(socket).handOver({u"/tmp/Third.vcf"_s}); });
    // When the second does not serve, the first window exists and so does its spy, so the
    // dereference holds.
    QSignalSpy &serving = secondServes ? nextReceived : *firstReceived;
    // Reading the count after the thread has started is not a race: the signal comes from this
    // thread's event loop, which next runs in the line below. With a second start() before it, the
    // count goes from 1 to 2; after a dead socket, from 0 to 1.
    const qsizetype earlier = serving.size();
    QTRY_COMPARE(serving.size(), earlier + 1);
    third.join();
    QCOMPARE(handed, SingleInstance::HandOver::Taken);
    QCOMPARE(serving.constLast().constFirst().toStringList(), QStringList{u"/tmp/Third.vcf"_s});
    if (!secondServes)
        QVERIFY(nextReceived.isEmpty());
}

// The real program, launched in quick succession as a file manager or a double click does:
// one launch keeps the window, the others hand over and end, and the socket stays with the
// window, so a later launch hands over too.
void TestSingleInstance::quickLaunchesOpenOneWindow_data()
{
    QTest::addColumn<int>("launches");
    QTest::addColumn<int>("delayMs"); // between two launches
    QTest::newRow("two at once") << 2 << 0;
    QTest::newRow("two a moment apart") << 2 << 20;
    QTest::newRow("three at once") << 3 << 0;
}

void TestSingleInstance::quickLaunchesOpenOneWindow()
{
    QFETCH(int, launches);
    QFETCH(int, delayMs);
    QTemporaryDir runtime;
    QVERIFY(runtime.isValid());
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // A fresh runtime folder gives the launched programs a socket of their own, so they neither
    // reach nor disturb a window already open in this session. The offscreen platform lets them
    // run without a display.
    environment.insert(u"XDG_RUNTIME_DIR"_s, runtime.path());
    environment.insert(u"QT_QPA_PLATFORM"_s, u"offscreen"_s);

    std::vector<std::unique_ptr<QProcess>> processes;
    const auto launch = [&](const QStringList &arguments) {
        auto process = std::make_unique<QProcess>();
        process->setProcessEnvironment(environment);
        process->setProcessChannelMode(QProcess::ForwardedErrorChannel);
        process->start(quilloApp(), arguments);
        processes.push_back(std::move(process));
        // The returned pointer stays valid when the vector grows, because that moves the
        // unique_ptrs and not the processes.
        return processes.back().get();
    };
    // Ends every process when the test returns, also after a failed check. It is declared after
    // the vector and so runs before the vector is destroyed.
    const auto cleanup = qScopeGuard([&] {
        for (auto &process : processes) {
            process->kill();
            process->waitForFinished();
        }
    });
    for (int i = 0; i < launches; ++i) {
        launch({runtime.filePath(u"launch%1.vcf"_s.arg(i))});
        QTest::qWait(delayMs);
    }
    // All but one end, successfully, having handed over their files.
    const auto running = [&] {
        return int(std::count_if(processes.begin(), processes.end(), [](const auto &process) {
            // A process that is still starting counts as running, so the count cannot drop to 1
            // before all launches have really begun and ended.
            return process->state() != QProcess::NotRunning;
        }));
    };
    QTRY_COMPARE_WITH_TIMEOUT(running(), 1, 60'000);
    for (const auto &process : processes) {
        if (process->state() == QProcess::NotRunning) {
            // A crash would lower the running count just as well as a hand-over, so those that
            // ended must have done so normally with code 0.
            QCOMPARE(process->exitStatus(), QProcess::NormalExit);
            QCOMPARE(process->exitCode(), 0);
        }
    }
    // The remaining process gets another half second, in case it was about to end too and leave no
    // window at all.
    QTest::qWait(500);
    QCOMPARE(running(), 1);

    // The window kept its socket.
    QProcess *later = launch({runtime.filePath(u"later.vcf"_s)});
    // A later launch must find the window and end. Had the window lost its socket in the rush,
    // this one would open a second window and never finish.
    QVERIFY(later->waitForFinished(60'000));
    QCOMPARE(later->exitCode(), 0);
    QCOMPARE(running(), 1);
    QVERIFY(isSocket(runtime.filePath(u"quillo-window.socket"_s)));
}

// What the window takes from a launch, byte for byte. Everything else brings the window
// forward with no files.
void TestSingleInstance::messages_data()
{
    QTest::addColumn<QByteArray>("message");
    QTest::addColumn<bool>("accepted");
    QTest::addColumn<QStringList>("paths");
    // The slash and maxPathBytes - 1 letters make exactly maxPathBytes, the longest path still
    // accepted.
    const QString longest = u"/"_s + QString(SingleInstance::maxPathBytes - 1, u'a');
    const QString mostPaths =
        u"["_s + QStringList(SingleInstance::maxPaths, u"\"/tmp/a.vcf\""_s).join(u',') + u"]"_s;
    QTest::newRow("one path") << QByteArray(R"(["/tmp/Friends.vcf"])") << true
                              << QStringList{u"/tmp/Friends.vcf"_s};
    QTest::newRow("no paths: just show the window") << QByteArray("[]") << true << QStringList();
    QTest::newRow("non-ASCII path") << u"[\"/tmp/Adressbuch Müller.vcf\"]"_s.toUtf8() << true
                                    << QStringList{u"/tmp/Adressbuch Müller.vcf"_s};
    QTest::newRow("longest path") << (u"[\""_s + longest + u"\"]"_s).toUtf8() << true
                                  << QStringList{longest};
    QTest::newRow("most paths") << mostPaths.toUtf8() << true
                                << QStringList(SingleInstance::maxPaths, u"/tmp/a.vcf"_s);

    // Slash plus maxPathBytes letters is one byte over the limit.
    QTest::newRow("path a byte too long")
        << (u"[\"/"_s + QString(SingleInstance::maxPathBytes, u'a') + u"\"]"_s).toUtf8() << false
        << QStringList();
    // The letter takes two bytes in UTF-8, so about half the limit in characters already exceeds
    // it in bytes. A check that counts characters would let this pass.
    QTest::newRow("path too long in bytes, not in characters")
        << (u"[\"/"_s + QString(SingleInstance::maxPathBytes / 2 + 1, u'é') + u"\"]"_s).toUtf8()
        << false << QStringList();
    QTest::newRow("a path too many")
        << (u"["_s + QStringList(SingleInstance::maxPaths + 1, u"\"/tmp/a.vcf\""_s).join(u',')
            + u"]"_s).toUtf8()
        << false << QStringList();
    // Two brackets and two quotes take the missing 4 bytes, so the message is exactly
    // maxMessageSize long. It passes the size limit and has to be refused for its content.
    QTest::newRow("1 MiB that is not a path")
        << (u"[\""_s + QString(SingleInstance::maxMessageSize - 4, u'x') + u"\"]"_s).toUtf8()
        << false << QStringList();
    QTest::newRow("over the size limit")
        << (u"[\"/"_s + QString(SingleInstance::maxMessageSize, u'a') + u"\"]"_s).toUtf8() << false
        << QStringList();
    QTest::newRow("relative path") << QByteArray(R"(["Friends.vcf"])") << false << QStringList();
    QTest::newRow("resource path") << QByteArray(R"([":/quillo/quillo.svg"])") << false
                                   << QStringList();
    QTest::newRow("empty path") << QByteArray(R"([""])") << false << QStringList();
    // In a raw string the backslash sequence stays as written, so the JSON parser is what turns it
    // into a zero character inside the path.
    QTest::newRow("NUL in a path") << QByteArray(R"(["/tmp/a\u0000.vcf"])") << false
                                   << QStringList();
    // One bad entry refuses the whole message; the valid path beside it is not delivered either.
    QTest::newRow("a number") << QByteArray(R"(["/tmp/a.vcf", 7])") << false << QStringList();
    QTest::newRow("an object") << QByteArray(R"({"path": "/tmp/a.vcf"})") << false << QStringList();
    QTest::newRow("cut off") << QByteArray(R"(["/tmp/a.vcf")") << false << QStringList();
    QTest::newRow("not JSON") << QByteArray("/tmp/a.vcf") << false << QStringList();
}

void TestSingleInstance::messages()
{
    QFETCH(QByteArray, message);
    QFETCH(bool, accepted);
    QFETCH(QStringList, paths);
    // The parser is tried directly first, then the same bytes go through a real socket, which also
    // covers collecting the data and the size limit.
    QCOMPARE(SingleInstance::paths(message).has_value(), accepted);
    if (accepted)
        QCOMPARE(*SingleInstance::paths(message), paths);

    QTemporaryDir dir;
    SingleInstance window(dir.filePath(u"s"_s));
    QVERIFY(window.listen());
    QSignalSpy received(&window, &SingleInstance::filesReceived);
    sendRaw(dir.filePath(u"s"_s), message);
    QTRY_COMPARE(received.size(), 1);
    // Serves both kinds of row: a refused message still emits the signal once, with an empty list,
    // and that is what `paths` holds there.
    QCOMPARE(received.constFirst().constFirst().toStringList(), paths);
}

// A launch does not send what the window would refuse: it runs a window of its own instead.
void TestSingleInstance::senderKeepsToTheLimits_data()
{
    QTest::addColumn<QStringList>("files");
    QTest::addColumn<SingleInstance::HandOver>("expected");
    QTest::newRow("most paths") << QStringList(SingleInstance::maxPaths, u"/tmp/a.vcf"_s)
                                << SingleInstance::HandOver::Taken;
    // The window refuses relative paths, so this one is taken only because the sender completes it
    // before encoding.
    QTest::newRow("relative paths are made absolute first")
        << QStringList{u"a.vcf"_s} << SingleInstance::HandOver::Taken;
    QTest::newRow("a path too many") << QStringList(SingleInstance::maxPaths + 1, u"/tmp/a.vcf"_s)
                                     << SingleInstance::HandOver::Unsendable;
    QTest::newRow("path too long")
        << QStringList{u"/tmp/"_s + QString(SingleInstance::maxPathBytes, u'a')}
        << SingleInstance::HandOver::Unsendable;
    // The literal operator is given the length, so the zero character stays inside the string and
    // does not end it.
    QTest::newRow("NUL in a path") << QStringList{u"/tmp/a\0.vcf"_s}
                                   << SingleInstance::HandOver::Unsendable;
}

void TestSingleInstance::senderKeepsToTheLimits()
{
    QFETCH(QStringList, files);
    QFETCH(SingleInstance::HandOver, expected);
    QTemporaryDir dir;
    const QString socket = dir.filePath(u"s"_s);
    SingleInstance window(socket);
    QVERIFY(window.listen());
    QSignalSpy received(&window, &SingleInstance::filesReceived);

    SingleInstance::HandOver handed = SingleInstance::HandOver::NoWindow;
    // Starts as Serving so that Alone can only come from start().
    SingleInstance::Role role = SingleInstance::Role::Serving;
    std::thread launch([&] {
        SingleInstance other(socket);
        handed = other.handOver(files);
        // start() is tried only after a refusal; after Taken it would hand the same files over a
        // second time.
        if (handed == SingleInstance::HandOver::Unsendable)
            role = other.start(files);
    });
    // A launch that sends needs this event loop to get its answer. One that cannot send must end
    // without any, because join() below blocks the loop.
    if (expected == SingleInstance::HandOver::Taken)
        QTRY_COMPARE(received.size(), 1);
    launch.join();
    QCOMPARE(handed, expected);
    if (expected == SingleInstance::HandOver::Unsendable) {
        QCOMPARE(role, SingleInstance::Role::Alone);
        // The connection that found the window closes without a byte: nothing arrives.
        QTest::qWait(200);
        // Closing without a byte differs from sending an empty list: "[]" emits the signal, this
        // must not.
        QVERIFY(received.isEmpty());
    }
}

// At most maxConnections launches are served at a time; the rest are closed at once, and a
// slot is free again when a launch is done.
void TestSingleInstance::connectionLimit()
{
    QTemporaryDir dir;
    const QString socket = dir.filePath(u"s"_s);
    SingleInstance window(socket);
    // Set far beyond the test's length, so that a connection closed here was closed by the limit
    // on connections and not for being idle.
    window.setConnectionTimeout(60'000);
    QVERIFY(window.listen());
    QSignalSpy received(&window, &SingleInstance::filesReceived);

    constexpr int extra = 4;
    std::vector<std::unique_ptr<QLocalSocket>> idle;
    for (int i = 0; i < SingleInstance::maxConnections + extra; ++i) {
        idle.push_back(std::make_unique<QLocalSocket>());
        idle.back()->connectToServer(socket);
        // The system completes a connection before the window accepts it, so even the four above
        // the limit connect at first and are closed afterwards.
        QVERIFY(idle.back()->waitForConnected(3000));
        // One at a time, so the window takes them in this order.
        QTest::qWait(20);
    }
    const auto connected = [&] {
        return int(std::count_if(idle.begin(), idle.end(), [](const auto &client) {
            return client->state() == QLocalSocket::ConnectedState;
        }));
    };
    QTRY_COMPARE(connected(), SingleInstance::maxConnections);
    // The count alone could hide that an early launch was dropped for a late one; the first
    // maxConnections must be the ones still connected.
    for (int i = 0; i < SingleInstance::maxConnections; ++i)
        QCOMPARE(idle[size_t(i)]->state(), QLocalSocket::ConnectedState);

    // One of the held launches delivers; then a new one gets its slot.
    idle.front()->write(R"(["/tmp/First.vcf"])");
    idle.front()->disconnectFromServer();
    QTRY_COMPARE(received.size(), 1);
    QCOMPARE(received.at(0).constFirst().toStringList(), QStringList{u"/tmp/First.vcf"_s});
    sendRaw(socket, R"(["/tmp/Next.vcf"])");
    QTRY_COMPARE(received.size(), 2);
    QCOMPARE(received.at(1).constFirst().toStringList(), QStringList{u"/tmp/Next.vcf"_s});
    // The first client has left and the newcomer was never in `idle`, so one fewer than the limit
    // remains; none of the waiting launches was dropped.
    QCOMPARE(connected(), SingleInstance::maxConnections - 1);
}

// A launch has connectionTimeout() to deliver its message; one that sits idle or stops half
// way is cut off, and what it sent never reaches the window.
void TestSingleInstance::slowLaunchIsCutOff_data()
{
    QTest::addColumn<QByteArray>("sent");
    QTest::addColumn<bool>("finishes");
    QTest::addColumn<int>("timeoutMs");
    QTest::newRow("idle") << QByteArray() << false << 300;
    QTest::newRow("half a message") << QByteArray(R"(["/tmp/a.vcf")") << false << 300;
    // Complete JSON is not enough: a message counts once the sender closes, so this one is cut off
    // like the half message.
    QTest::newRow("whole message, never closed") << QByteArray(R"(["/tmp/a.vcf"])") << false << 300;
    // The window's own limit, however slow a sanitizer build makes this test.
    QTest::newRow("in time") << QByteArray(R"(["/tmp/a.vcf"])") << true
                             << SingleInstance::defaultConnectionTimeoutMs;
}

void TestSingleInstance::slowLaunchIsCutOff()
{
    QFETCH(QByteArray, sent);
    QFETCH(bool, finishes);
    QFETCH(int, timeoutMs);
    QTemporaryDir dir;
    const QString socket = dir.filePath(u"s"_s);
    SingleInstance window(socket);
    window.setConnectionTimeout(timeoutMs);
    QVERIFY(window.listen());
    QSignalSpy received(&window, &SingleInstance::filesReceived);

    QLocalSocket launch;
    launch.connectToServer(socket);
    QVERIFY(launch.waitForConnected(3000));
    launch.write(sent);
    // With nothing written, waitForBytesWritten() would report failure, so the idle row skips it.
    QVERIFY(sent.isEmpty() || launch.waitForBytesWritten(3000));
    if (finishes) {
        launch.disconnectFromServer();
        QTRY_COMPARE(received.size(), 1);
        return;
    }
    // The client does nothing more, so only the window can end the connection. The wait is far
    // longer than the 300 ms limit to allow for a slow machine.
    QTRY_COMPARE_WITH_TIMEOUT(launch.state(), QLocalSocket::UnconnectedState, 10'000);
    // Leaves time for a signal that follows the cut-off, which the next check would otherwise
    // miss.
    QTest::qWait(100);
    QVERIFY(received.isEmpty());
}

// The window's side as the program wires it: a path the window would refuse never becomes a
// load or an alert; a path it takes does.
void TestSingleInstance::refusedPathNeverReachesTheWindow_data()
{
    QTest::addColumn<QByteArray>("message");
    QTest::addColumn<QString>("alert"); // empty: none
    QTest::newRow("1 MiB that is not a path")
        << (u"[\""_s + QString(SingleInstance::maxMessageSize - 4, u'x') + u"\"]"_s).toUtf8()
        << QString();
    // "/tmp/", maxPathBytes - 4 letters and ".vcf" make a path of maxPathBytes + 5 bytes, over the
    // limit.
    QTest::newRow("file name a byte too long")
        << (u"[\"/tmp/"_s + QString(SingleInstance::maxPathBytes - 4, u'x') + u".vcf\"]"_s).toUtf8()
        << QString();
    QTest::newRow("a missing file")
        << QByteArray(R"(["/nowhere/Friends.vcf"])")
        << u"Couldn\u2019t read \u201CFriends.vcf\u201D."_s;
    // "/nowhere/" is 9 bytes and ".vcf" 4, so the path has maxPathBytes - 1 bytes and is accepted.
    // The alert keeps the first 50 and last 29 characters of the name around an ellipsis, 80 in
    // all, with the extension still visible.
    QTest::newRow("longest name is shortened in the alert")
        << (u"[\"/nowhere/"_s + QString(SingleInstance::maxPathBytes - 14, u'x') + u".vcf\"]"_s)
               .toUtf8()
        << u"Couldn\u2019t read \u201C"_s + QString(50, u'x') + u"\u2026"_s + QString(25, u'x')
               + u".vcf\u201D."_s;
}

void TestSingleInstance::refusedPathNeverReachesTheWindow()
{
    QFETCH(QByteArray, message);
    QFETCH(QString, alert);
    QTemporaryDir dir;
    AppModel model(AppModel::Options{dir.filePath(u"settings.ini"_s), u"US"_s});
    MainWindow window(model);
    SingleInstance instance(dir.filePath(u"s"_s));
    QVERIFY(instance.listen());
    // Connected before the spy, so openFiles() has already been called by the time the spy has
    // counted the signal.
    connect(&instance, &SingleInstance::filesReceived, &window, &MainWindow::openFiles);
    QSignalSpy received(&instance, &SingleInstance::filesReceived);

    sendRaw(dir.filePath(u"s"_s), message);
    QTRY_COMPARE(received.size(), 1);
    if (alert.isEmpty()) {
        QVERIFY(received.constFirst().constFirst().toStringList().isEmpty());
        // Gives a load or an alert time to appear, as the checks that follow expect neither.
        QTest::qWait(50);
        QVERIFY(!model.isLoading());
        QVERIFY(!model.errorMessage().has_value());
    } else {
        // The file is read after openFiles() returns, so the alert is waited for and not expected
        // at once.
        QTRY_VERIFY(model.errorMessage().has_value());
        QCOMPARE(*model.errorMessage(), alert);
    }
}

// Supplies main() with the application object that the MainWindow case needs. The generated file
// is included below because the Q_OBJECT class is defined in this source file and not in a header.
QTEST_MAIN(TestSingleInstance)
#include "tst_singleinstance.moc"
