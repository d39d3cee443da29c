// SPDX-License-Identifier: MIT
#pragma once

#include <QString>
#include <QUrl>

#include <optional>

// The desktop services the window uses: the web site's pages, opening files, revealing them
// in the file manager, and the office application offered for a saved file. None of them
// reports failure: the desktop shows its own error, or nothing happens.
namespace Workspace {

// The product's web site, set at build time (QUILLO_SITE_URL), without a trailing slash.
QString siteURL();
// The introductory video page: the site's "/mailing-label-video".
QUrl videoURL();
// Where new versions are announced. Linux has no in-app updater: the package manager
// installs updates, so "Check for Updates…" shows this page instead.
QUrl releasesURL();

// Opens an address in the default browser (or a file with its default application).
void open(const QUrl &url);
void openVideo();
// Shows the file selected in the file manager (org.freedesktop.FileManager1 over D-Bus); when
// no file manager answers, opens the folder that holds it.
void reveal(const QString &path);
// Opens a folder in the file manager, creating it first when it does not exist yet.
void showFolder(const QString &path);

// An office application a saved file is offered to: its desktop entry and its name.
struct OfficeApp
{
    QString desktopFile; // absolute path of the .desktop file
    QString title;       // "LibreOffice Writer"
};

// The application offered for a saved file, by its lower-case extension: LibreOffice Writer
// for "docx", LibreOffice Calc for "xlsx", when installed (found in the XDG application
// folders); nothing for any other extension. `dataDirs` replaces XDG_DATA_DIRS (tests).
std::optional<OfficeApp> officeApp(const QString &path,
                                   const std::optional<QStringList> &dataDirs = std::nullopt);
// "Open in LibreOffice Writer", "Open in LibreOffice Calc", or "Open".
QString openTitle(const QString &path, const std::optional<QStringList> &dataDirs = std::nullopt);
// Opens the file with officeApp() when there is one, else with its default application.
void openSaved(const QString &path);

} // namespace Workspace
