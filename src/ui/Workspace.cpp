// SPDX-License-Identifier: MIT
#include "ui/Workspace.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QCoreApplication>
#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QSettings>
#include <QStandardPaths>

#ifndef QUILLO_SITE_URL
// Used when the build defines no QUILLO_SITE_URL of its own. siteURL() strips trailing slashes, so
// a build may give the value with or without them.
#define QUILLO_SITE_URL "https://quillo.app"
#endif

using namespace Qt::StringLiterals;

namespace Workspace {
namespace {

// Without a list, Qt names the standard application folders. A given list replaces them entirely:
// "/tmp/share" becomes "/tmp/share/applications", and an empty list leaves officeApp() nowhere to
// look.
QStringList applicationFolders(const std::optional<QStringList> &dataDirs)
{
    if (!dataDirs)
        return QStandardPaths::standardLocations(QStandardPaths::ApplicationsLocation);
    QStringList folders;
    for (const QString &dir : *dataDirs)
        folders.append(QDir(dir).filePath(u"applications"_s));
    return folders;
}

// The Exec line of a desktop entry split into program and arguments, with the field codes
// removed; the file to open is appended by the caller. Quoting follows freedesktop.org's
// desktop entry rules closely enough for the entries LibreOffice installs.
QStringList execArguments(const QString &desktopFile)
{
    QSettings entry(desktopFile, QSettings::IniFormat);
    entry.beginGroup(u"Desktop Entry"_s);
    // A missing file or key reads as an empty string, which splits into no parts. openSaved()
    // takes that empty result as its cue to use the default application.
    const QString exec = entry.value(u"Exec"_s).toString();
    QStringList parts = QProcess::splitCommand(exec);
    QStringList result;
    for (const QString &part : parts) {
        // Nothing here substitutes field codes, so one left in would reach the program as a
        // literal argument. "libreoffice --writer %U" becomes "libreoffice" and "--writer".
        if (part.size() == 2 && part.startsWith(u'%'))
            continue;
        result.append(part);
    }
    return result;
}

} // namespace

QString siteURL()
{
    QString url = QString::fromUtf8(QUILLO_SITE_URL);
    // A loop, because a value ending in "//" must lose both slashes: the page functions append
    // paths that begin with one.
    while (url.endsWith(u'/'))
        url.chop(1);
    return url;
}

QUrl videoURL()
{
    return QUrl(siteURL() + u"/mailing-label-video"_s);
}

QUrl releasesURL()
{
    return QUrl(siteURL() + u"/releases"_s);
}

void open(const QUrl &url)
{
    QDesktopServices::openUrl(url);
}

void openVideo()
{
    open(videoURL());
}

void reveal(const QString &path)
{
    // The file manager is another process with its own working directory, so a relative path would
    // mean nothing to it.
    const QString absolute = QFileInfo(path).absoluteFilePath();
    const QString folder = QFileInfo(absolute).absolutePath();
    QDBusConnection bus = QDBusConnection::sessionBus();
    // Without a session bus there is nobody to ask, so the holding folder is opened straight away.
    if (!bus.isConnected()) {
        open(QUrl::fromLocalFile(folder));
        return;
    }
    QDBusMessage show = QDBusMessage::createMethodCall(
        u"org.freedesktop.FileManager1"_s, u"/org/freedesktop/FileManager1"_s,
        u"org.freedesktop.FileManager1"_s, u"ShowItems"_s);
    // ShowItems takes file URIs rather than plain paths; its second argument is the startup id.
    show << QStringList{QUrl::fromLocalFile(absolute).toString()} << QString();
    // Not waited for: a file manager that starts on demand must not freeze the window.
    auto *watcher = new QDBusPendingCallWatcher(bus.asyncCall(show, 5000), qApp);
    // The answer arrives after reveal() has returned, so the lambda holds its own copy of
    // `folder`. A call that gets no reply within 5000 ms finishes as an error too and takes the
    // same fallback.
    QObject::connect(watcher, &QDBusPendingCallWatcher::finished, qApp,
                     [folder](QDBusPendingCallWatcher *call) {
                         // The watcher is emitting this very signal, so it may only be deleted
                         // later. Without this, each call would leave a watcher behind until qApp
                         // goes.
                         call->deleteLater();
                         if (call->isError())
                             open(QUrl::fromLocalFile(folder));
                     });
}

void showFolder(const QString &path)
{
    // Creates missing parent folders as well and leaves an existing folder as it is.
    QDir().mkpath(path);
    open(QUrl::fromLocalFile(path));
}

std::optional<OfficeApp> officeApp(const QString &path, const std::optional<QStringList> &dataDirs)
{
    // Only what follows the last dot counts, in any case: "list.final.DOCX" gives "docx".
    const QString extension = QFileInfo(path).suffix().toLower();
    QString entryName;
    OfficeApp app;
    if (extension == u"docx"_s) {
        entryName = u"libreoffice-writer.desktop"_s;
        app.title = QStringLiteral("LibreOffice Writer");
    } else if (extension == u"xlsx"_s) {
        entryName = u"libreoffice-calc.desktop"_s;
        app.title = QStringLiteral("LibreOffice Calc");
    } else {
        return std::nullopt;
    }
    // The first folder holding the entry wins, so the order from applicationFolders() decides
    // between several installations.
    for (const QString &folder : applicationFolders(dataDirs)) {
        const QString candidate = QDir(folder).filePath(entryName);
        if (QFileInfo::exists(candidate)) {
            app.desktopFile = candidate;
            return app;
        }
    }
    return std::nullopt;
}

QString openTitle(const QString &path, const std::optional<QStringList> &dataDirs)
{
    // Decided by the entry's presence alone; whether its program starts is found out in
    // openSaved().
    if (const auto app = officeApp(path, dataDirs))
        return QCoreApplication::translate("Workspace", "Open in %1").arg(app->title);
    return QCoreApplication::translate("Workspace", "Open");
}

void openSaved(const QString &path)
{
    if (const auto app = officeApp(path)) {
        QStringList arguments = execArguments(app->desktopFile);
        if (!arguments.isEmpty()) {
            const QString program = arguments.takeFirst();
            // Takes the place of the field code that execArguments() removed.
            arguments.append(QFileInfo(path).absoluteFilePath());
            if (QProcess::startDetached(program, arguments))
                return;
        }
    }
    // Reached in three ways: no office application for the file, an entry without a usable Exec
    // line, or a program that did not start.
    open(QUrl::fromLocalFile(path));
}

} // namespace Workspace
