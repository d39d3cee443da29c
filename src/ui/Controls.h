// SPDX-License-Identifier: MIT
#pragma once

#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <QTimer>

// Small controls the window's views share.

// A button drawn as a link: accent-coloured text, no bezel, a focus ring when focused by
// keyboard. It is an ordinary push button, so Tab, Space and accessibility work as usual.
class LinkButton : public QPushButton
{
    Q_OBJECT
public:
    explicit LinkButton(const QString &text, QWidget *parent = nullptr);
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void paintEvent(QPaintEvent *event) override;
};

// The prominent (accent-filled) push button, with an optional icon drawn in the button's
// text colour.
class ProminentButton : public QPushButton
{
    Q_OBJECT
public:
    explicit ProminentButton(const QString &text, QWidget *parent = nullptr);
    // The bundled symbol shown before the text, or "" for none.
    void setSymbol(const QString &symbol);
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QString m_symbol;
};

// An indeterminate progress spinner. It animates only while visible.
class Spinner : public QWidget
{
    Q_OBJECT
public:
    explicit Spinner(QWidget *parent = nullptr);
    QSize sizeHint() const override { return {28, 28}; }

protected:
    void paintEvent(QPaintEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;

private:
    QTimer m_timer;
    int m_step = 0;
};

// A one-line label that shortens its text in the middle ("Very long … name.vcf") when the
// room is too small; the whole text stays in the tooltip and the accessible name.
class ElidedLabel : public QLabel
{
    Q_OBJECT
public:
    explicit ElidedLabel(QWidget *parent = nullptr);
    void setFullText(const QString &text);
    const QString &fullText() const { return m_fullText; }
    QSize minimumSizeHint() const override;

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void updateElided();
    QString m_fullText;
};

// A thin horizontal or vertical divider line in the palette's separator colour.
QFrame *makeDivider(Qt::Orientation orientation, QWidget *parent = nullptr);

// A bold heading label in the headline style.
QLabel *makeHeading(const QString &text, QWidget *parent = nullptr);
// A secondary caption that wraps onto as many lines as it needs.
QLabel *makeCaption(const QString &text, QWidget *parent = nullptr);
