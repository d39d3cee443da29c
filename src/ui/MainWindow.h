// SPDX-License-Identifier: MIT
#pragma once

#include <QMainWindow>
#include <QStringList>

#include <functional>

class AppModel;
class DesignPanel;
class PreviewPane;
class QAction;
class QMessageBox;
class QPropertyAnimation;
class Sidebar;
class VideoTipBanner;

// Everything inside the window: the tip banner on top, then the sidebar, the preview and the
// design panel side by side. The whole of it is a drop target for files: a hover shows in
// the sidebar's drop zone, and a drop hands the files to the model, in the order of the drag.
class ContentView : public QWidget
{
    Q_OBJECT
public:
    // `now` gives the current time in seconds since 1970 (the system clock by default).
    explicit ContentView(AppModel &model, std::function<double()> now = {}, QWidget *parent = nullptr);

    Sidebar *sidebar() const { return m_sidebar; }
    PreviewPane *previewPane() const { return m_preview; }
    DesignPanel *designPanel() const { return m_designPanel; }
    VideoTipBanner *tipBanner() const { return m_banner; }
    // Whether the tip rule currently shows the banner (it may still be sliding out).
    bool isTipShown() const { return m_tipShown; }
    bool isTargeted() const { return m_targeted; }

    // Re-evaluates the tip rule against the stored dismissal time.
    void refreshTip();
    // Hides the tip: stores the current time and slides the banner out.
    void dismissTip();

protected:
    void dragEnterEvent(QDragEnterEvent *event) override;
    void dragMoveEvent(QDragMoveEvent *event) override;
    void dragLeaveEvent(QDragLeaveEvent *event) override;
    void dropEvent(QDropEvent *event) override;

private:
    void setTargeted(bool targeted);

    AppModel &m_model;
    std::function<double()> m_now;
    QWidget *m_bannerArea = nullptr; // the banner with its margins and the divider below
    VideoTipBanner *m_banner = nullptr;
    QPropertyAnimation *m_bannerAnimation = nullptr;
    Sidebar *m_sidebar = nullptr;
    PreviewPane *m_preview = nullptr;
    DesignPanel *m_designPanel = nullptr;
    bool m_tipShown = false;
    bool m_targeted = false;
};

// The one window: title "Quillo", the menus, the content, and the alert that shows the
// model's error messages.
class MainWindow : public QMainWindow
{
    Q_OBJECT
public:
    explicit MainWindow(AppModel &model, std::function<double()> now = {}, QWidget *parent = nullptr);

    ContentView *content() const { return m_content; }
    QAction *openAction() const { return m_open; }
    QAction *importDesignAction() const { return m_importDesign; }
    QAction *exportDesignAction() const { return m_exportDesign; }
    QAction *printAction() const { return m_print; }
    QAction *videoAction() const { return m_video; }
    QAction *updatesAction() const { return m_updates; }
    QAction *aboutAction() const { return m_about; }
    // The alert on screen, or null.
    QMessageBox *alert() const { return m_alert; }

    // Files handed over by the desktop (command line, a second launch): opened by the model,
    // and the window comes to the front.
    void openFiles(const QStringList &paths);

protected:
    // Remembers the window's size and place for the next run.
    void closeEvent(QCloseEvent *event) override;

private:
    void buildMenus();
    void refreshAlert();
    void showAbout();

    AppModel &m_model;
    ContentView *m_content = nullptr;
    QAction *m_open = nullptr;
    QAction *m_importDesign = nullptr;
    QAction *m_exportDesign = nullptr;
    QAction *m_print = nullptr;
    QAction *m_video = nullptr;
    QAction *m_updates = nullptr;
    QAction *m_about = nullptr;
    QMessageBox *m_alert = nullptr;
};
