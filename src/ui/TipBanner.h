// SPDX-License-Identifier: MIT
#pragma once

#include <QWidget>

class QPushButton;

// The dismissible tip at the top of the window that offers the introductory video.
class VideoTipBanner : public QWidget
{
    Q_OBJECT
public:
    // 90 days, in seconds: how long "Hide this tip" keeps the banner away.
    static constexpr double quietPeriod = 7776000;

    // The tip rule: shown exactly while more than 90 days have passed since it was last
    // dismissed (seconds since 1970; 0 when it never was). Exactly 90 days hides it.
    static bool isShown(double now, double dismissedAt) { return now - dismissedAt > quietPeriod; }

    explicit VideoTipBanner(QWidget *parent = nullptr);

    QPushButton *watchButton() const { return m_watch; }
    QPushButton *hideButton() const { return m_hide; }

signals:
    void watchRequested();
    void dismissRequested();

protected:
    void paintEvent(QPaintEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    QPushButton *m_watch = nullptr;
    QPushButton *m_hide = nullptr;
};
