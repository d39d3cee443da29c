// SPDX-License-Identifier: MIT
#include "ui/Theme.h"

#include <QApplication>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QDBusVariant>
#include <QPainter>
#include <QPainterPath>
#include <QPen>
#include <QProxyStyle>
#include <QStyle>
#include <QStyleFactory>
#include <QStyleOption>
#include <QWidget>

#include <algorithm>
#include <cmath>

using namespace Qt::StringLiterals;

namespace Theme {
namespace {

// Decides between a light and a dark look for the application, installs the style and palette for
// it, and derives the other colours and fonts from them. followDesktop() applies a first guess at
// once, then the portal's reply and its later change signals both pass through unwrapScheme() and
// applyPortalValue() to apply(), which records the scheme here. Widgets get their colours from
// their own palette through the helpers below, so a new palette reaches them without a separate
// notification. QuilloStyle takes its edge colour from the same boundary() that the widgets can
// call.
Scheme g_current = Scheme::Light;

const QString portalService = u"org.freedesktop.portal.Desktop"_s;
const QString portalPath = u"/org/freedesktop/portal/desktop"_s;
const QString portalSettings = u"org.freedesktop.portal.Settings"_s;
// This group and key serve both as the arguments of the first read and as the filter on change
// signals, so the two stay in step.
const QString appearance = u"org.freedesktop.appearance"_s;
const QString colorScheme = u"color-scheme"_s;

// The portal wraps the value in one or two variants depending on its version.
std::optional<uint> unwrapScheme(QVariant value)
{
    // Three layers at most are peeled off. A value nested deeper is still a QDBusVariant
    // afterwards, fails the number conversion and gives nullopt.
    for (int depth = 0; depth < 3 && value.canConvert<QDBusVariant>()
                        && value.userType() == qMetaTypeId<QDBusVariant>();
         ++depth)
        value = qvariant_cast<QDBusVariant>(value).variant();
    bool ok = false;
    const uint scheme = value.toUInt(&ok);
    // nullopt means "no usable answer" and differs from 0, which is a real answer: callers leave
    // the scheme alone on nullopt but act on 0.
    return ok ? std::optional<uint>(scheme) : std::nullopt;
}

// 1 = prefers dark, 2 = prefers light, 0 = no preference (then the desktop's theme decides).
void applyPortalValue(QApplication &app, uint value)
{
    if (value == 1)
        apply(app, Scheme::Dark);
    else if (value == 2)
        apply(app, Scheme::Light);
    else
        apply(app, desktopScheme());
}

// Undoes the sRGB curve on each channel, then weights the results by the eye's sensitivity. The
// weights add up to 1, so black gives 0 and white gives 1, while a channel value of 0.5 comes to
// only about 0.21. Alpha is ignored.
double relativeLuminance(const QColor &colour)
{
    const auto channel = [](double c) {
        return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
    };
    // A QColor may be held in another model such as HSV; converting first makes the three channels
    // plain RGB.
    const QColor rgb = colour.toRgb();
    return 0.2126 * channel(rgb.redF()) + 0.7152 * channel(rgb.greenF())
        + 0.0722 * channel(rgb.blueF());
}

// Fusion draws control outlines a shade darker than the window colour, which all but vanishes
// on a dark window (1.1:1). This style lets Fusion draw, then draws the outer edge of check
// boxes, radio buttons, buttons, fields, spin boxes and pickers again in the boundary colour,
// and in the focus ring colour, two pixels wide, while the control has keyboard focus.
class QuilloStyle : public QProxyStyle
{
public:
    // QProxyStyle takes ownership of the style passed in, so the caller must not delete it or
    // share it.
    explicit QuilloStyle(QStyle *fusion) : QProxyStyle(fusion) {}

    void drawPrimitive(PrimitiveElement element, const QStyleOption *option, QPainter *painter,
                       const QWidget *widget) const override
    {
        // Fusion has to paint first, or its own outline would cover the one added below.
        QProxyStyle::drawPrimitive(element, option, painter, widget);
        switch (element) {
        case PE_IndicatorCheckBox:
            // The half pixel puts a one-pixel pen on pixel centres. The right and bottom edges
            // come in one pixel further than for the other controls: a box 14 wide gets its edge
            // from 0.5 to 12.5, which covers pixels 0 to 12.
            outline(painter, option, QRectF(option->rect).adjusted(0.5, 0.5, -1.5, -1.5), 0,
                    false);
            break;
        case PE_IndicatorRadioButton:
            outline(painter, option, QRectF(option->rect).adjusted(0.5, 0.5, -0.5, -0.5), -1,
                    false);
            break;
        case PE_PanelButtonCommand: {
            const auto *button = qstyleoption_cast<const QStyleOptionButton *>(option);
            // Flat buttons are left as Fusion drew them. An option that isn't a button option
            // fails the cast and still gets the outline.
            if (button && (button->features & QStyleOptionButton::Flat))
                break;
            outline(painter, option, QRectF(option->rect).adjusted(0.5, 0.5, -0.5, -0.5), 2, true);
            break;
        }
        case PE_FrameLineEdit:
            outline(painter, option, QRectF(option->rect).adjusted(0.5, 0.5, -0.5, -0.5), 2, true);
            break;
        default:
            break;
        }
    }

    void drawComplexControl(ComplexControl control, const QStyleOptionComplex *option,
                            QPainter *painter, const QWidget *widget) const override
    {
        QProxyStyle::drawComplexControl(control, option, painter, widget);
        // These two are drawn as complex controls, so their outer edge is added here, after all
        // their parts are in place.
        if (control == CC_SpinBox || control == CC_ComboBox)
            outline(painter, option, QRectF(option->rect).adjusted(0.5, 0.5, -0.5, -0.5), 2, true);
    }

private:
    // Draws the edge of `rect` (a radius of -1 draws an ellipse). With keyboard focus and
    // `ringOnFocus`, a ring in the focus colour two pixels wide, inside the edge.
    static void outline(QPainter *painter, const QStyleOption *option, const QRectF &rect,
                        qreal radius, bool ringOnFocus)
    {
        if (!(option->state & State_Enabled))
            return; // inactive controls need no contrast, and look it
        // Both states are needed: State_KeyboardFocusChange tells focus moved by the keyboard from
        // focus gained by a click, which keeps the ordinary edge.
        const bool focused = ringOnFocus && (option->state & State_HasFocus)
            && (option->state & State_KeyboardFocusChange);
        // The painter belongs to the caller, which goes on drawing with it, so pen, brush and
        // hints are put back at the end.
        painter->save();
        // Square edges lie on whole pixels and stay crisp without smoothing; only curves need it.
        painter->setRenderHint(QPainter::Antialiasing, radius != 0);
        painter->setBrush(Qt::NoBrush);
        if (focused) {
            painter->setPen(QPen(option->palette.color(QPalette::Highlight), 2));
            // Moves the two-pixel pen inwards so it isn't clipped: an edge at 0.5 becomes a ring
            // centred on 1.0, covering 0 to 2. This branch expects a positive radius, as the
            // callers that allow a ring pass.
            const QRectF ring = rect.adjusted(0.5, 0.5, -0.5, -0.5);
            painter->drawRoundedRect(ring, radius, radius);
        } else {
            painter->setPen(QPen(boundary(option->palette), 1));
            if (radius < 0)
                painter->drawEllipse(rect);
            else if (radius == 0)
                painter->drawRect(rect);
            else
                painter->drawRoundedRect(rect, radius, radius);
        }
        painter->restore();
    }
};

} // namespace

// Receives the portal's change signals for as long as the application object lives, being its
// child. D-Bus finds the slot by name and signature, so it has to be a QObject with moc data,
// which is why Theme.moc is included at the end.
class PortalListener : public QObject
{
    Q_OBJECT
public:
    explicit PortalListener(QApplication &app) : QObject(&app), m_app(app) {}

public slots:
    void settingChanged(const QString &group, const QString &key, const QDBusVariant &value)
    {
        // The portal sends one signal for changes to any setting, so the others are dropped here.
        if (group != appearance || key != colorScheme)
            return;
        if (const auto scheme = unwrapScheme(value.variant()))
            applyPortalValue(m_app, *scheme);
    }

private:
    QApplication &m_app;
};

// Builds the whole palette from scratch, with no influence from the desktop's own. Other functions
// depend on certain roles: Highlight supplies the accent and focus ring, PlaceholderText the
// secondary text, and Window, Base and WindowText the control boundary.
QPalette palette(Scheme scheme)
{
    QPalette p;
    const bool dark = scheme == Scheme::Dark;
    const QColor window = dark ? QColor(0x2a, 0x2a, 0x2d) : QColor(0xf4, 0xf4, 0xf6);
    const QColor base = dark ? QColor(0x35, 0x35, 0x39) : QColor(0xff, 0xff, 0xff);
    const QColor alternate = dark ? QColor(0x30, 0x30, 0x34) : QColor(0xf7, 0xf7, 0xf9);
    const QColor text = dark ? QColor(0xec, 0xec, 0xee) : QColor(0x1d, 0x1d, 0x1f);
    const QColor button = dark ? QColor(0x3a, 0x3a, 0x3e) : QColor(0xfd, 0xfd, 0xfe);
    const QColor accentColour = dark ? QColor(0x4c, 0x93, 0xf7) : QColor(0x25, 0x6c, 0xe0);
    const QColor disabledText = dark ? QColor(0x7a, 0x7a, 0x80) : QColor(0xa0, 0xa0, 0xa6);

    p.setColor(QPalette::Window, window);
    p.setColor(QPalette::WindowText, text);
    p.setColor(QPalette::Base, base);
    p.setColor(QPalette::AlternateBase, alternate);
    p.setColor(QPalette::ToolTipBase, dark ? QColor(0x3a, 0x3a, 0x3e) : QColor(0xff, 0xff, 0xf2));
    p.setColor(QPalette::ToolTipText, text);
    p.setColor(QPalette::PlaceholderText, dark ? QColor(0x8e, 0x8e, 0x93) : QColor(0x86, 0x86, 0x8b));
    p.setColor(QPalette::Text, text);
    p.setColor(QPalette::Button, button);
    p.setColor(QPalette::ButtonText, text);
    p.setColor(QPalette::BrightText, Qt::white);
    p.setColor(QPalette::Highlight, accentColour);
    p.setColor(QPalette::HighlightedText, Qt::white);
    p.setColor(QPalette::Link, accentColour);
    p.setColor(QPalette::LinkVisited, accentColour);
    p.setColor(QPalette::Light, dark ? QColor(0x4a, 0x4a, 0x4f) : Qt::white);
    p.setColor(QPalette::Midlight, dark ? QColor(0x40, 0x40, 0x45) : QColor(0xe6, 0xe6, 0xea));
    p.setColor(QPalette::Mid, dark ? QColor(0x33, 0x33, 0x37) : QColor(0xc8, 0xc8, 0xcd));
    p.setColor(QPalette::Dark, dark ? QColor(0x18, 0x18, 0x1a) : QColor(0xa8, 0xa8, 0xae));
    p.setColor(QPalette::Shadow, dark ? QColor(0x0a, 0x0a, 0x0b) : QColor(0x70, 0x70, 0x75));
    // setColor() without a group writes all groups at once, so these disabled colours must come
    // after the general ones or they would be overwritten.
    for (auto role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
        p.setColor(QPalette::Disabled, role, disabledText);
    p.setColor(QPalette::Disabled, QPalette::Highlight, dark ? QColor(0x4a, 0x4a, 0x50) : QColor(0xc4, 0xc8, 0xd0));
    p.setColor(QPalette::Disabled, QPalette::Button, dark ? QColor(0x33, 0x33, 0x36) : QColor(0xf0, 0xf0, 0xf2));
    return p;
}

// Can be called again for each change of scheme: the style is installed once and only the palette
// is replaced after that.
void apply(QApplication &app, Scheme scheme)
{
    if (!dynamic_cast<QuilloStyle *>(app.style())) {
        // If Fusion can't be created, the present style stays and the palette is still applied.
        // QApplication takes ownership of the new style.
        if (QStyle *fusion = QStyleFactory::create(u"Fusion"_s))
            QApplication::setStyle(new QuilloStyle(fusion));
    }
    // Set before the palette, so that code reacting to the palette change already gets the new
    // scheme from current().
    g_current = scheme;
    QApplication::setPalette(palette(scheme));
}

Scheme current()
{
    return g_current;
}

Scheme desktopScheme()
{
    const QString gtkTheme = qEnvironmentVariable("GTK_THEME");
    // Matches names such as "Adwaita:dark" or "Yaru-dark" in any case. Any other value doesn't
    // mean light; the palette then decides.
    if (gtkTheme.endsWith(u":dark"_s, Qt::CaseInsensitive)
        || gtkTheme.endsWith(u"-dark"_s, Qt::CaseInsensitive))
        return Scheme::Dark;
    const QPalette platform = QGuiApplication::palette();
    // Lightness runs from 0 to 255. This file's own window colours come to about 43 (dark) and 245
    // (light), well to either side of the limit.
    return platform.color(QPalette::Window).lightness() < 110 ? Scheme::Dark : Scheme::Light;
}

void followDesktop(QApplication &app)
{
    apply(app, desktopScheme());
    QDBusConnection bus = QDBusConnection::sessionBus();
    // Without a session bus the first guess stays in force and nothing is followed.
    if (!bus.isConnected())
        return;
    auto *listener = new PortalListener(app);
    // Subscribing before the read means a change made while the read is under way isn't missed.
    // The slot is matched as text at run time, so a change to its signature must be repeated here.
    bus.connect(portalService, portalPath, portalSettings, u"SettingChanged"_s, listener,
                SLOT(settingChanged(QString, QString, QDBusVariant)));
    QDBusMessage read = QDBusMessage::createMethodCall(portalService, portalPath,
                                                       portalSettings, u"Read"_s);
    read << appearance << colorScheme;
    // Gives up after 2000 ms. The call returns at once and the result arrives through the event
    // loop.
    auto *watcher = new QDBusPendingCallWatcher(bus.asyncCall(read, 2000), &app);
    QObject::connect(watcher, &QDBusPendingCallWatcher::finished, &app,
                     [&app](QDBusPendingCallWatcher *call) {
                         // Comes first so that every return below still frees the watcher.
                         call->deleteLater();
                         const QDBusMessage reply = call->reply();
                         // An error, which includes a timeout or an absent portal, leaves the
                         // scheme as it was.
                         if (reply.type() != QDBusMessage::ReplyMessage || reply.arguments().isEmpty())
                             return;
                         if (const auto scheme = unwrapScheme(reply.arguments().constFirst()))
                             applyPortalValue(app, *scheme);
                     });
}

double contrastRatio(const QColor &a, const QColor &b)
{
    const double la = relativeLuminance(a), lb = relativeLuminance(b);
    // The lighter colour goes on top, so the order of the arguments doesn't matter. The 0.05 keeps
    // the divisor above zero: white on black gives 1.05 / 0.05 = 21.
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

QColor boundary(const QPalette &palette)
{
    // The Active group is named so that the edge colour doesn't change when the window loses
    // focus.
    const QColor window = palette.color(QPalette::Active, QPalette::Window);
    const QColor base = palette.color(QPalette::Active, QPalette::Base);
    const QColor text = palette.color(QPalette::Active, QPalette::WindowText);
    // Walk from the window colour towards the text colour until both the window and the
    // fields' base colour are far enough away; the text colour itself in the worst case.
    for (int step = 1; step <= 20; ++step) {
        const double t = step / 20.0;
        const QColor mixed = QColor::fromRgbF(float(window.redF() + (text.redF() - window.redF()) * t),
                                              float(window.greenF() + (text.greenF() - window.greenF()) * t),
                                              float(window.blueF() + (text.blueF() - window.blueF()) * t));
        // Both tests are needed because either surface can be the harder one. In the dark palette
        // the base is: step 9 reaches only about 3.16 against it, step 10 about 3.59, so the
        // colour halfway to the text is returned.
        if (contrastRatio(mixed, window) >= 3.2 && contrastRatio(mixed, base) >= 3.2)
            return mixed;
    }
    return text;
}

QColor boundary(const QWidget *widget)
{
    return boundary(widget->palette());
}

QColor focusRing(const QWidget *widget)
{
    return widget->palette().color(QPalette::Active, QPalette::Highlight);
}

QColor accent(const QWidget *widget, qreal opacity)
{
    QColor c = widget->palette().color(QPalette::Active, QPalette::Highlight);
    // Multiplies instead of replacing, so a palette colour that is already translucent stays
    // proportionally so.
    c.setAlphaF(c.alphaF() * opacity);
    return c;
}

QColor primary(const QWidget *widget, qreal opacity)
{
    QColor c = widget->palette().color(QPalette::Active, QPalette::WindowText);
    c.setAlphaF(c.alphaF() * opacity);
    return c;
}

QColor secondary(const QWidget *widget, qreal opacity)
{
    QColor c = widget->palette().color(QPalette::Active, QPalette::PlaceholderText);
    c.setAlphaF(c.alphaF() * opacity);
    return c;
}

QColor green(const QWidget *widget)
{
    // Judged by the widget's own palette, not current(), so a widget with a different palette
    // still gets the matching shade.
    const bool dark = widget->palette().color(QPalette::Window).lightness() < 110;
    return dark ? QColor(0x32, 0xd7, 0x4b) : QColor(0x28, 0xa7, 0x45);
}

QColor warning(const QWidget *widget)
{
    const bool dark = widget->palette().color(QPalette::Window).lightness() < 110;
    return dark ? QColor(0xff, 0xb3, 0x40) : QColor(0xb2, 0x5c, 0x00);
}

QFont sized(const QFont &body, qreal pixels, QFont::Weight weight)
{
    QFont f = body;
    // setPixelSize() accepts only sizes above zero, hence the floor of 1 after rounding.
    f.setPixelSize(qMax(1, qRound(pixels)));
    f.setWeight(weight);
    return f;
}

namespace {
// Gives the text styles one unit to scale. A font set in points reports a pixel size of -1 and is
// converted at 96 dots per inch: 10 pt becomes about 13.3 pixels, from which title3() makes 17.
qreal bodyPixels(const QFont &body)
{
    if (body.pixelSize() > 0)
        return body.pixelSize();
    return body.pointSizeF() * 96.0 / 72.0;
}
} // namespace

QFont headline(const QFont &body)
{
    return sized(body, bodyPixels(body), QFont::DemiBold);
}

QFont callout(const QFont &body)
{
    return sized(body, bodyPixels(body) * 0.94);
}

QFont caption(const QFont &body)
{
    // The floor of 11 keeps captions legible with small body fonts: a body of 12 would give 10.3
    // and gets 11.
    return sized(body, qMax<qreal>(11, bodyPixels(body) * 0.86));
}

QFont title3(const QFont &body)
{
    return sized(body, bodyPixels(body) * 1.3, QFont::DemiBold);
}

void makeSecondary(QWidget *label, bool asCaption)
{
    // Scales the label's present font, so a second call shrinks it again: 16 pixels become 14,
    // then 12.
    if (asCaption)
        label->setFont(caption(label->font()));
    // A role instead of a fixed colour lets the label follow later palette changes by itself.
    label->setForegroundRole(QPalette::PlaceholderText);
}

void paintRoundedPanel(QPainter &painter, const QRectF &rect, qreal radius, const QColor &fill,
                       const QColor &border, qreal borderWidth, const QList<qreal> &dashes)
{
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    // A pen straddles its path, so the path moves in by half the width and the border's outer side
    // meets `rect`. The radius shrinks equally to keep the corners concentric: radius 14 with a
    // width of 1 gives 13.5.
    const qreal inset = borderWidth / 2;
    const QRectF inner = rect.adjusted(inset, inset, -inset, -inset);
    QPainterPath path;
    path.addRoundedRect(inner, radius - inset, radius - inset);
    painter.fillPath(path, fill);
    // The width check also protects the division by borderWidth below.
    if (borderWidth > 0 && border.alpha() > 0) {
        QPen pen(border, borderWidth);
        pen.setJoinStyle(Qt::MiterJoin);
        pen.setMiterLimit(10);
        if (!dashes.isEmpty()) {
            // The default square cap would lengthen each dash by half a pen width at both ends and
            // eat into the gaps.
            pen.setCapStyle(Qt::FlatCap);
            QList<qreal> pattern;
            for (qreal d : dashes)
                pattern.append(d / borderWidth); // Qt measures dashes in pen widths
            pen.setDashPattern(pattern);
        }
        painter.setPen(pen);
        painter.setBrush(Qt::NoBrush);
        painter.drawPath(path);
    }
    painter.restore();
}

} // namespace Theme

#include "Theme.moc"
