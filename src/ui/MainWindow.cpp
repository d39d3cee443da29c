// SPDX-License-Identifier: MIT
#include "ui/MainWindow.h"

#include "model/AppModel.h"
#include "model/Settings.h"
#include "ui/Controls.h"
#include "ui/DesignPanel.h"
#include "ui/PreviewPane.h"
#include "ui/Sidebar.h"
#include "ui/TipBanner.h"
#include "ui/Workspace.h"

#include <QAction>
#include <QApplication>
#include <QDateTime>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QHBoxLayout>
#include <QMenuBar>
#include <QMessageBox>
#include <QMimeData>
#include <QPropertyAnimation>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace {

// Builds the main window: a tip banner above three columns, the menus, the error alert and the
// saved window geometry. Dropped files and openFiles() both lead to AppModel::open(); the model
// answers through its signals, which switch the print action and show or close the alert. The
// banner depends on a clock in seconds since the epoch, which the caller may replace, and on the
// dismissal time kept in the settings. The content and the menus have to exist before the window
// is sized and the model's signals are connected.
double systemNow()
{
    return double(QDateTime::currentMSecsSinceEpoch()) / 1000.0;
}

// The local files of a drag, in its order.
QStringList localFiles(const QMimeData *mime)
{
    QStringList paths;
    // No data and data without URLs both give an empty list, which the drag handlers take as "not
    // for us".
    if (!mime || !mime->hasUrls())
        return paths;
    const QList<QUrl> urls = mime->urls();
    for (const QUrl &url : urls) {
        // Web links are skipped without rejecting the rest: a drag of two files and one link
        // yields the two files.
        if (url.isLocalFile())
            paths.append(url.toLocalFile());
    }
    return paths;
}

} // namespace

// ---- ContentView -------------------------------------------------------------------------------

ContentView::ContentView(AppModel &model, std::function<double()> now, QWidget *parent)
    : QWidget(parent), m_model(model), m_now(now ? std::move(now) : std::function<double()>(systemNow))
{
    setAcceptDrops(true);
    // The columns need 300 + 460 + 280 = 1040 pixels; the rest of the 1060 leaves room for the
    // dividers.
    setMinimumSize(1060, 700);

    auto *rows = new QVBoxLayout(this);
    rows->setContentsMargins(0, 0, 0, 0);
    rows->setSpacing(0);

    // The banner, its margins and the divider below it share one widget, so hiding or shrinking
    // that widget removes all of them without leaving a gap.
    m_bannerArea = new QWidget(this);
    auto *bannerLayout = new QVBoxLayout(m_bannerArea);
    bannerLayout->setContentsMargins(0, 0, 0, 0);
    bannerLayout->setSpacing(0);
    auto *bannerMargins = new QVBoxLayout;
    bannerMargins->setContentsMargins(16, 12, 16, 12);
    m_banner = new VideoTipBanner(m_bannerArea);
    bannerMargins->addWidget(m_banner);
    bannerLayout->addLayout(bannerMargins);
    bannerLayout->addWidget(makeDivider(Qt::Horizontal, m_bannerArea));
    rows->addWidget(m_bannerArea);

    auto *columns = new QHBoxLayout;
    columns->setContentsMargins(0, 0, 0, 0);
    columns->setSpacing(0);
    m_sidebar = new Sidebar(model, this);
    m_sidebar->setFixedWidth(300);
    m_preview = new PreviewPane(model, this);
    m_preview->setMinimumWidth(460);
    m_designPanel = new DesignPanel(model, this);
    m_designPanel->setFixedWidth(280);
    columns->addWidget(m_sidebar);
    columns->addWidget(makeDivider(Qt::Vertical, this));
    // Only the preview stretches; the side columns have fixed widths, so extra window width goes
    // to the preview.
    columns->addWidget(m_preview, 1);
    columns->addWidget(makeDivider(Qt::Vertical, this));
    columns->addWidget(m_designPanel);
    rows->addLayout(columns, 1);

    // Animating the maximum height makes the layout give the freed space to the columns step by
    // step.
    m_bannerAnimation = new QPropertyAnimation(m_bannerArea, "maximumHeight", this);
    m_bannerAnimation->setDuration(200);
    m_bannerAnimation->setEasingCurve(QEasingCurve::OutCubic);
    connect(m_bannerAnimation, &QPropertyAnimation::finished, this, [this] {
        // Hides the area only if the tip is still dismissed. The height limit is lifted in either
        // case, since the animation leaves it at its end value of 0 and a later show would
        // otherwise be invisible.
        if (!m_tipShown)
            m_bannerArea->hide();
        m_bannerArea->setMaximumHeight(QWIDGETSIZE_MAX);
    });

    connect(m_banner, &VideoTipBanner::watchRequested, this, [] { Workspace::openVideo(); });
    connect(m_banner, &VideoTipBanner::dismissRequested, this, &ContentView::dismissTip);
    refreshTip();
}

void ContentView::refreshTip()
{
    const double dismissedAt = m_model.settings().videoTipDismissedAt();
    m_tipShown = VideoTipBanner::isShown(m_now(), dismissedAt);
    // A collapse may be under way. It is stopped and its height limit removed before the
    // visibility is set, so a shown banner has its full height.
    m_bannerAnimation->stop();
    m_bannerArea->setMaximumHeight(QWIDGETSIZE_MAX);
    m_bannerArea->setVisible(m_tipShown);
}

void ContentView::dismissTip()
{
    // The time is stored before the animation starts, so the dismissal does not depend on the
    // animation finishing.
    m_model.settings().setVideoTipDismissedAt(m_now());
    m_tipShown = false;
    m_bannerAnimation->stop();
    // Starts from the actual height. From the unlimited maximum, nearly all of the 200 ms would
    // pass before the limit came down to the visible height.
    m_bannerAnimation->setStartValue(m_bannerArea->height());
    m_bannerAnimation->setEndValue(0);
    m_bannerAnimation->start();
}

void ContentView::setTargeted(bool targeted)
{
    // The sidebar is told only about real changes, so repeated calls with the same state cost
    // nothing.
    if (m_targeted == targeted)
        return;
    m_targeted = targeted;
    m_sidebar->setTargeted(targeted);
}

void ContentView::dragEnterEvent(QDragEnterEvent *event)
{
    // Returning without accepting leaves the drag refused, and the sidebar is not highlighted for
    // something that cannot be opened.
    if (localFiles(event->mimeData()).isEmpty())
        return;
    event->acceptProposedAction();
    setTargeted(true);
}

void ContentView::dragMoveEvent(QDragMoveEvent *event)
{
    if (localFiles(event->mimeData()).isEmpty())
        return;
    event->acceptProposedAction();
}

void ContentView::dragLeaveEvent(QDragLeaveEvent *)
{
    setTargeted(false);
}

void ContentView::dropEvent(QDropEvent *event)
{
    // A drop ends the drag without a leave event, so the highlight has to be cleared here, even
    // when no local file is found.
    setTargeted(false);
    const QStringList paths = localFiles(event->mimeData());
    if (paths.isEmpty())
        return;
    event->acceptProposedAction();
    m_model.open(paths);
}

// ---- MainWindow --------------------------------------------------------------------------------

MainWindow::MainWindow(AppModel &model, std::function<double()> now, QWidget *parent)
    : QMainWindow(parent), m_model(model)
{
    setWindowTitle(tr("Quillo"));
    m_content = new ContentView(model, std::move(now), this);
    setCentralWidget(m_content);
    // The menus come before the connections and the sizing: the slot for fileChanged uses m_print,
    // and the menu bar counts in the window's minimum size.
    buildMenus();

    // The size and place of the last run; the first time a comfortable size that still fits
    // small screens, never below the minimum.
    const QByteArray geometry = m_model.settings().windowGeometry();
    // restoreGeometry() returns false for data it cannot use, which then leads to the same default
    // as the first run.
    if (geometry.isEmpty() || !restoreGeometry(geometry)) {
        QSize size(1240, 820);
        // On a work area of 1366 by 740 the default 1240 by 820 is cut to 1240 by 740. The minimum
        // is applied last, so it wins over a screen that is too small for it.
        if (const QScreen *screen = QGuiApplication::primaryScreen())
            size = size.boundedTo(screen->availableSize());
        resize(size.expandedTo(minimumSizeHint()));
    }

    connect(&m_model, &AppModel::errorMessageChanged, this, &MainWindow::refreshAlert);
    connect(&m_model, &AppModel::fileChanged, this,
            [this] { m_print->setEnabled(m_model.file().has_value()); });
    // Shows a message the model already had before the signal was connected.
    refreshAlert();
}

void MainWindow::closeEvent(QCloseEvent *event)
{
    // Stored on each close request, while the window still has its size and place.
    m_model.settings().setWindowGeometry(saveGeometry());
    QMainWindow::closeEvent(event);
}

void MainWindow::buildMenus()
{
    QMenu *fileMenu = menuBar()->addMenu(tr("&File"));
    m_open = fileMenu->addAction(tr("Open…"), &m_model, &AppModel::chooseFiles);
    m_open->setShortcut(QKeySequence::Open);
    fileMenu->addSeparator();
    m_importDesign = fileMenu->addAction(tr("Import Design…"), &m_model, &AppModel::importDesignWithPanel);
    m_exportDesign = fileMenu->addAction(tr("Export Design…"), &m_model, &AppModel::exportDesign);
    fileMenu->addSeparator();
    m_print = fileMenu->addAction(tr("Print Labels…"), &m_model, &AppModel::printLabels);
    m_print->setShortcut(QKeySequence::Print);
    // Sets the state for a file that is already loaded; later changes arrive through fileChanged.
    m_print->setEnabled(m_model.file().has_value());
    fileMenu->addSeparator();
    // Quitting closes the windows, so closeEvent() runs and the geometry is saved as with the
    // close button.
    QAction *quit = fileMenu->addAction(tr("Quit"), qApp, &QApplication::closeAllWindows);
    quit->setShortcut(QKeySequence::Quit);

    // Linux has no application menu: its items (updates, the video, About) go under Help.
    QMenu *helpMenu = menuBar()->addMenu(tr("&Help"));
    m_video = helpMenu->addAction(tr("Watch the Quillo Video"), this, [] { Workspace::openVideo(); });
    m_video->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Question));
    helpMenu->addSeparator();
    m_updates = helpMenu->addAction(tr("Check for Updates…"), this,
                                    [] { Workspace::open(Workspace::releasesURL()); });
    m_about = helpMenu->addAction(tr("About Quillo"), this, &MainWindow::showAbout);
    // The role lets a platform with an application menu move the item there.
    m_about->setMenuRole(QAction::AboutRole);
}

void MainWindow::refreshAlert()
{
    const auto &message = m_model.errorMessage();
    if (!message) {
        // Closing runs the finished handler below, which clears m_alert. With no alert open there
        // is nothing to do.
        if (m_alert)
            m_alert->close();
        return;
    }
    // At most one alert exists: a further message while it is open replaces its text instead of
    // stacking a second box.
    if (!m_alert) {
        m_alert = new QMessageBox(this);
        m_alert->setWindowTitle(tr("Quillo"));
        m_alert->setIcon(QMessageBox::Warning);
        // The message is the alert's title: shown in bold, escaped, never read as markup.
        m_alert->setTextFormat(Qt::RichText);
        QPushButton *ok = m_alert->addButton(tr("OK"), QMessageBox::RejectRole);
        // OK answers both Enter and Escape. The escape button is also what lets close() work on
        // the message box.
        m_alert->setDefaultButton(ok);
        m_alert->setEscapeButton(ok);
        // The box deletes itself once closed, so m_alert must not be used after that; the handler
        // below resets it.
        m_alert->setAttribute(Qt::WA_DeleteOnClose);
        // However the alert goes away, the message goes with it.
        connect(m_alert, &QMessageBox::finished, this, [this] {
            // The pointer is cleared before the model. Clearing the message can signal back into
            // refreshAlert(), which must then find no alert, or it would close this one a second
            // time.
            m_alert = nullptr;
            m_model.setErrorMessage(std::nullopt);
        });
        m_alert->setText(u"<b>"_s + message->toHtmlEscaped() + u"</b>"_s);
        // open() does not wait for an answer; the function goes on while the alert is shown, and
        // the handler above does the rest.
        m_alert->open();
    }
    m_alert->setText(u"<b>"_s + message->toHtmlEscaped() + u"</b>"_s);
    // The plain message without tags or escapes, for screen readers.
    m_alert->setAccessibleName(*message);
}

void MainWindow::openFiles(const QStringList &paths)
{
    // With no paths the call only brings the window to the front.
    if (!paths.isEmpty())
        m_model.open(paths);
    // Restored only when minimized, since showNormal() would also undo a maximized window.
    if (isMinimized())
        showNormal();
    raise();
    activateWindow();
}

void MainWindow::showAbout()
{
    // The version is inserted after translation, so a translated text can place %1 where it needs
    // it.
    QMessageBox::about(
        this, tr("About Quillo"),
        tr("<h3>Quillo %1</h3>"
           "<p>Turns contact files into sheets of address labels.</p>"
           "<p>Postal address layouts: Google’s address format data from the libaddressinput "
           "project (https://github.com/google/libaddressinput), © Google Inc., licensed under "
           "CC BY 4.0 (https://creativecommons.org/licenses/by/4.0/).</p>"
           "<p>Label sheet measurements: the manufacturers' measurements as collected in the "
           "gLabels template database (https://github.com/jimevins/glabels-qt, "
           "GPL-2.0-or-later).</p>")
            .arg(QCoreApplication::applicationVersion()));
}
