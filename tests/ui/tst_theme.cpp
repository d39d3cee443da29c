// SPDX-License-Identifier: MIT
// The window's two palettes meet WCAG 2.1's non-text contrast: every control boundary, focus
// ring and accent fill reaches 3:1 against what it sits on, in the light and the dark scheme,
// both as colours and as the style really draws check boxes, buttons, fields and pickers.
#include "ui/Theme.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QLineEdit>
#include <QPushButton>
#include <QStyleOptionButton>
#include <QTest>

#include <memory>

using namespace Qt::StringLiterals;

// Each test is a data function and a check function joined by name, and Qt Test runs the check
// once per row. The contrast formula is pinned first against known ratios, because the other two
// tests rely on it to judge colours. The palette test then compares pairs of roles without
// drawing, while the last test applies the scheme to the application, grabs a window and measures
// the pixels along a control's edge. Schemes and pairs travel through the row tables as int and
// are cast back on fetching.
Q_DECLARE_METATYPE(QPalette::ColorRole)

namespace {

enum class Pair { BoundaryOnWindow, BoundaryOnField, AccentOnWindow, RingOnAccent };

// The most contrasting pixel of `image` inside `area`, against `background`.
double strongestContrast(const QImage &image, const QRect &area, const QColor &background)
{
    double best = 1;
    const QRect clipped = area.intersected(image.rect());
    for (int y = clipped.top(); y <= clipped.bottom(); ++y) {
        for (int x = clipped.left(); x <= clipped.right(); ++x)
            best = std::max(best, Theme::contrastRatio(QColor(image.pixel(x, y)), background));
    }
    return best;
}

} // namespace

class TestTheme : public QObject
{
    Q_OBJECT

private slots:
    void contrastRatio_data();
    void contrastRatio();
    void paletteReachesThreeToOne_data();
    void paletteReachesThreeToOne();
    void drawnBoundariesReachThreeToOne_data();
    void drawnBoundariesReachThreeToOne();
};

void TestTheme::contrastRatio_data()
{
    QTest::addColumn<QColor>("a");
    QTest::addColumn<QColor>("b");
    QTest::addColumn<double>("ratio");
    // The formula is (lighter + 0.05) / (darker + 0.05) on relative luminance, so white on black
    // gives 1.05 / 0.05 = 21.
    QTest::newRow("black on white") << QColor(Qt::black) << QColor(Qt::white) << 21.0;
    QTest::newRow("the same colour") << QColor(0x80, 0x80, 0x80) << QColor(0x80, 0x80, 0x80) << 1.0;
    // WCAG's own example figures.
    QTest::newRow("#767676 on white") << QColor(0x76, 0x76, 0x76) << QColor(Qt::white) << 4.54;
    QTest::newRow("order does not matter") << QColor(Qt::white) << QColor(0x76, 0x76, 0x76) << 4.54;
}

void TestTheme::contrastRatio()
{
    QFETCH(QColor, a);
    QFETCH(QColor, b);
    QFETCH(double, ratio);
    // The expected figures are rounded to two decimals, hence the tolerance of 0.01.
    QVERIFY2(std::abs(Theme::contrastRatio(a, b) - ratio) < 0.01,
             qPrintable(QString::number(Theme::contrastRatio(a, b))));
}

void TestTheme::paletteReachesThreeToOne_data()
{
    QTest::addColumn<int>("scheme");
    QTest::addColumn<int>("pair");
    for (const auto &[scheme, name] : {std::pair{Theme::Scheme::Light, "light"},
                                       std::pair{Theme::Scheme::Dark, "dark"}}) {
        const QString prefix = QString::fromLatin1(name) + u": "_s;
        const int schemeValue = int(scheme); // a lambda cannot capture a structured binding
        const auto row = [&](const QString &what, Pair pair) {
            QTest::newRow(qPrintable(prefix + what)) << schemeValue << int(pair);
        };
        row(u"control boundary on the window"_s, Pair::BoundaryOnWindow);
        row(u"control boundary on a field"_s, Pair::BoundaryOnField);
        row(u"accent: focus rings, the chosen segment, the Print button"_s, Pair::AccentOnWindow);
        row(u"focus ring inside an accent fill"_s, Pair::RingOnAccent);
    }
}

void TestTheme::paletteReachesThreeToOne()
{
    QFETCH(int, scheme);
    QFETCH(int, pair);
    // The palette is built directly and not applied, so this test does not depend on the scheme
    // another row left on the application.
    const QPalette p = Theme::palette(Theme::Scheme(scheme));
    const QColor window = p.color(QPalette::Window);
    QColor front, back;
    // A new Pair value needs a case here as well as a row, since front and back start out as
    // invalid colours.
    switch (Pair(pair)) {
    case Pair::BoundaryOnWindow:
        front = Theme::boundary(p), back = window;
        break;
    case Pair::BoundaryOnField:
        front = Theme::boundary(p), back = p.color(QPalette::Base);
        break;
    case Pair::AccentOnWindow:
        front = p.color(QPalette::Highlight), back = window;
        break;
    case Pair::RingOnAccent:
        front = p.color(QPalette::HighlightedText), back = p.color(QPalette::Highlight);
        break;
    }
    const double ratio = Theme::contrastRatio(front, back);
    // The unrounded ratio is compared, so a failing 2.996 would be printed as 3.00.
    QVERIFY2(ratio >= Theme::minimumBoundaryContrast,
             qPrintable(u"%1 on %2: %3:1"_s.arg(front.name(), back.name()).arg(ratio, 0, 'f', 2)));
}

void TestTheme::drawnBoundariesReachThreeToOne_data()
{
    QTest::addColumn<int>("scheme");
    QTest::addColumn<QString>("control");
    for (const auto &[scheme, name] : {std::pair{Theme::Scheme::Light, "light"},
                                       std::pair{Theme::Scheme::Dark, "dark"}}) {
        for (const char *control : {"unchecked check box", "push button", "picker", "text field",
                                    "size stepper"})
            QTest::newRow(qPrintable(QString::fromLatin1(name) + u": "_s + QString::fromLatin1(control)))
                << int(scheme) << QString::fromLatin1(control);
    }
}

void TestTheme::drawnBoundariesReachThreeToOne()
{
    QFETCH(int, scheme);
    QFETCH(QString, control);
    // Applied before any widget exists, so the window and control are created under this row's
    // scheme. The setting is application-wide and lasts until the next row replaces it.
    Theme::apply(*qApp, Theme::Scheme(scheme));
    QWidget window;
    window.setAutoFillBackground(true);
    window.resize(240, 60);
    // Declared after the window so that it is destroyed first and detaches from its parent. In the
    // opposite order the window would delete the child and the pointer would delete it again.
    std::unique_ptr<QWidget> widget;
    if (control == u"unchecked check box")
        widget = std::make_unique<QCheckBox>(u"Bold first line"_s, &window);
    else if (control == u"push button")
        widget = std::make_unique<QPushButton>(u"Save Spreadsheet"_s, &window);
    else if (control == u"picker")
        widget = std::make_unique<QComboBox>(&window), static_cast<QComboBox *>(widget.get())->addItem(u"Avery 5160"_s);
    else if (control == u"text field")
        widget = std::make_unique<QLineEdit>(&window);
    else
        widget = std::make_unique<QDoubleSpinBox>(&window);
    // Leaves 20 pixels of window at each side and 15 above and below, so the outer edge is drawn
    // clear of the window's own.
    widget->setGeometry(20, 15, 200, 30);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    const QImage image = window.grab().toImage();
    const QColor background = window.palette().color(QPalette::Window);

    // The boundary is the outer edge: the left edge of the box at mid height.
    QRect box = widget->geometry();
    // A check box's geometry also covers its label, so the indicator's rectangle is used instead.
    // The style reports it in the check box's coordinates, and the translation moves it into those
    // of the window.
    if (auto *check = qobject_cast<QCheckBox *>(widget.get())) {
        QStyleOptionButton option;
        option.initFrom(check);
        box = check->style()->subElementRect(QStyle::SE_CheckBoxIndicator, &option, check)
                  .translated(check->pos());
    }
    // Three columns inwards and five rows around the middle, which keeps clear of the corners. For
    // a control at (20, 15) sized 200 by 30 the centre row is 29, so columns 20 to 22 and rows 27
    // to 31 are sampled.
    const QRect leftEdge(box.left(), box.center().y() - 2, 3, 5);
    const double ratio = strongestContrast(image, leftEdge, background);
    QVERIFY2(ratio >= Theme::minimumBoundaryContrast,
             qPrintable(u"%1:1 against %2"_s.arg(ratio, 0, 'f', 2).arg(background.name())));
}

// Supplies main() with the application object that qApp refers to above.
QTEST_MAIN(TestTheme)
#include "tst_theme.moc"
