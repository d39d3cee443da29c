// SPDX-License-Identifier: MIT
// quillo: the window. `quillo FILE…` opens the files in the running window when there is one,
// else starts the window with them.
#include "CommandLine.h"
#include "labels/GLabelsTemplates.h"
#include "model/AppModel.h"
#include "ui/MainWindow.h"
#include "ui/SingleInstance.h"
#include "ui/Theme.h"
#include "ui/WidgetDialogs.h"

#include <QApplication>
#include <QIcon>
#include <QTimer>

#include <csignal>

using namespace Qt::StringLiterals;

int main(int argc, char *argv[])
{
    // Past a file-size limit (a quota, `ulimit -f`) a save fails like any other and says so,
    // instead of the program dying of SIGXFSZ.
    std::signal(SIGXFSZ, SIG_IGN);
    if (const std::optional<int> status = CommandLine::answerInformationRequest(argc, argv))
        return *status;
    QApplication app(argc, argv);
    QApplication::setApplicationName(u"Quillo"_s);
    QApplication::setOrganizationName(u"Quillo"_s);
    QApplication::setApplicationVersion(QStringLiteral(QUILLO_VERSION));
    QGuiApplication::setDesktopFileName(u"io.github.quillo.Quillo"_s);
    QApplication::setWindowIcon(QIcon(u":/quillo/quillo.svg"_s));

    // Qt has taken its own options out; everything left is a file to open.
    const std::optional<QStringList> arguments = CommandLine::files(QApplication::arguments());
    if (!arguments)
        return CommandLine::exitUsage;
    const QStringList &files = *arguments;

    // Before the window is built: a second quick launch must find this one listening.
    SingleInstance instance;
    if (instance.start(files) == SingleInstance::Role::HandedOver)
        return 0;

    Theme::followDesktop(app);
    AppModel &model = AppModel::shared();
    // gLabels' sheets, where gLabels is installed, join the picker once read in the background.
    model.readGLabelsSheets(GLabelsTemplates::standardFolders());
    MainWindow window(model);
    WidgetDialogs dialogs(&window);
    model.setDialogService(&dialogs);

    QObject::connect(&instance, &SingleInstance::filesReceived, &window, &MainWindow::openFiles);

    window.show();
    if (!files.isEmpty())
        QTimer::singleShot(0, &window, [&window, files] { window.openFiles(files); });

    const int status = QApplication::exec();
    model.setDialogService(nullptr);
    return status;
}
