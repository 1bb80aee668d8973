/*
 * Turns the theme's colours for light or dark mode into a QPalette and hands it to the application
 * and to Qt Quick windows. install() finds or creates one follower object under the application,
 * which applies the palette at once and again at each mode change, and as an event filter gives it
 * to windows when they are shown. Both paths take their colours from build() and reach a window
 * through applyTo(). No palette is cached: each use builds it anew from the mode the followed
 * theme has at that moment.
 */
#include "theme/controls_palette.h"

#include "theme/app_theme.h"

#include <QFont>
#include <QGuiApplication>
#include <QPointer>
#include <QQuickWindow>

#include <utility>

namespace ControlsPalette {

QPalette build(bool dark)
{
    const ComponentTheme t(dark);
    const QColor text = t.color(QStringLiteral("onSurface"));              // txtPrimary
    const QColor secondary = t.color(QStringLiteral("textFieldLabel"));    // txtSecondary
    const QColor disabledText = AppTheme::textColor(QStringLiteral("labelSmall"), dark); // txtTertiary
    const QColor card = t.color(QStringLiteral("cardColor"));              // bgCard
    const QColor fill = t.color(QStringLiteral("textFieldFill"));          // bgSecondary
    const QColor border = t.color(QStringLiteral("textFieldBorder"));      // bdrLight
    // The literals are ARGB with alpha in the top byte, so 0xFF353535 is an opaque grey with 0x35
    // in each channel.
    const QColor tertiary = theme::argb(dark ? 0xFF353535u : 0xFFEDE9E0u); // bgTertiary
    const QColor medium = theme::argb(dark ? 0xFF4A4A4Au : 0xFFDCD8D0u);   // bdrMedium
    const QColor accent = t.color(QStringLiteral("cursorColor"));
    const QColor white = theme::argb(0xFFFFFFFFu);

    QPalette p;
    // The three groups start out equal, so a window that loses focus keeps its colours. The
    // Disabled overrides must stay after this loop, which would otherwise overwrite them.
    for (QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
        p.setColor(group, QPalette::Window, t.color(QStringLiteral("surface")));
        p.setColor(group, QPalette::WindowText, text);
        p.setColor(group, QPalette::Base, fill);
        p.setColor(group, QPalette::AlternateBase, tertiary);
        p.setColor(group, QPalette::Text, text);
        p.setColor(group, QPalette::PlaceholderText, secondary);
        p.setColor(group, QPalette::Button, t.color(QStringLiteral("elevatedButtonBackground")));
        p.setColor(group, QPalette::ButtonText, t.color(QStringLiteral("elevatedButtonContent")));
        p.setColor(group, QPalette::BrightText, white);
        p.setColor(group, QPalette::Highlight, accent);
        p.setColor(group, QPalette::HighlightedText, white);
        p.setColor(group, QPalette::Light, card);
        p.setColor(group, QPalette::Midlight, medium);
        p.setColor(group, QPalette::Mid, border);
        // Checked switches and highlighted buttons, the pressed scroll bar, tooltip borders.
        p.setColor(group, QPalette::Dark, accent);
        p.setColor(group, QPalette::Shadow, t.color(QStringLiteral("cardShadow")));
        p.setColor(group, QPalette::ToolTipBase, t.color(QStringLiteral("popupMenuColor")));
        p.setColor(group, QPalette::ToolTipText, text);
        // accentText() makes link colours opaque in both modes, and softer and lighter in dark
        // mode.
        p.setColor(group, QPalette::Link, theme::accentText(dark, t.color(QStringLiteral("primary"))));
        p.setColor(group, QPalette::LinkVisited, theme::accentText(dark, t.color(QStringLiteral("secondary"))));
    }
    // Disabled controls: tertiary text on the tertiary surface, no accent.
    for (QPalette::ColorRole role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText, QPalette::PlaceholderText})
        p.setColor(QPalette::Disabled, role, disabledText);
    p.setColor(QPalette::Disabled, QPalette::Base, tertiary);
    p.setColor(QPalette::Disabled, QPalette::Button, tertiary);
    // Highlight and Dark both hold the accent after the loop, so both need replacing; a disabled
    // checked switch would otherwise keep the accent colour.
    p.setColor(QPalette::Disabled, QPalette::Highlight, medium);
    p.setColor(QPalette::Disabled, QPalette::Dark, medium);
    return p;
}

// Writes through property names, first the group object and then the role on it, so no private Qt
// type is needed here.
void applyTo(QQuickWindow* window, const QPalette& palette)
{
    // The window's palette is where Qt Quick items and controls inherit theirs from (the
    // application palette does not reach them); roles set here count as set explicitly.
    QObject* quickPalette = window ? qvariant_cast<QObject*>(window->property("palette")) : nullptr;
    // A null window ends here too. apply() relies on this, since its cast gives null for windows
    // that are not Qt Quick windows.
    if (!quickPalette) return;
    // The strings must match Qt's property names exactly: setProperty() with an unknown name just
    // adds a dynamic property, so a misspelt role would keep its old colour without an error. A
    // role newly set in build() needs an entry here as well to reach the windows.
    static const std::pair<const char*, QPalette::ColorRole> roles[] = {
        {"alternateBase", QPalette::AlternateBase}, {"base", QPalette::Base},
        {"brightText", QPalette::BrightText}, {"button", QPalette::Button},
        {"buttonText", QPalette::ButtonText}, {"dark", QPalette::Dark},
        {"highlight", QPalette::Highlight}, {"highlightedText", QPalette::HighlightedText},
        {"light", QPalette::Light}, {"link", QPalette::Link},
        {"linkVisited", QPalette::LinkVisited}, {"mid", QPalette::Mid},
        {"midlight", QPalette::Midlight}, {"shadow", QPalette::Shadow},
        {"text", QPalette::Text}, {"toolTipBase", QPalette::ToolTipBase},
        {"toolTipText", QPalette::ToolTipText}, {"window", QPalette::Window},
        {"windowText", QPalette::WindowText}, {"placeholderText", QPalette::PlaceholderText},
    };
    static const std::pair<const char*, QPalette::ColorGroup> groups[] = {
        {"active", QPalette::Active}, {"inactive", QPalette::Inactive}, {"disabled", QPalette::Disabled}};
    for (const auto& [groupName, group] : groups) {
        QObject* colours = qvariant_cast<QObject*>(quickPalette->property(groupName));
        if (!colours) continue;
        for (const auto& [roleName, role] : roles) colours->setProperty(roleName, palette.color(group, role));
    }
}

namespace {
// Keeps the application's palette and every window's in step with the mode of the theme it
// follows; one for the application, following the theme of the latest install().
class PaletteFollower : public QObject {
public:
    using QObject::QObject;

    void follow(AppTheme& theme)
    {
        // Installing the same theme again makes no second connection and only reapplies the
        // palette. For another theme the old connection goes first, or mode changes of the earlier
        // theme would still trigger apply().
        if (m_theme != &theme) {
            if (m_theme) disconnect(m_theme, nullptr, this, nullptr);
            m_theme = &theme;
            connect(&theme, &AppTheme::modeChanged, this, &PaletteFollower::apply);
        }
        // The signal reports later changes only, so the present mode is applied here.
        apply();
    }

    void apply()
    {
        const QPalette palette = current();
        QGuiApplication::setPalette(palette);
        // Reaches the windows that exist now, hidden ones included; later ones are handled by
        // eventFilter().
        for (QWindow* window : QGuiApplication::allWindows()) applyTo(qobject_cast<QQuickWindow*>(window), palette);
    }

    // Windows made after the install take the palette when they are first shown.
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // Installed on the application, the filter sees the events of all its objects, so the
        // cheap type test comes before the cast.
        if (event->type() == QEvent::Show) {
            if (auto* window = qobject_cast<QQuickWindow*>(watched)) applyTo(window, current());
        }
        // The event is only observed; returning true would keep the window from receiving its own
        // show event.
        return false;
    }

private:
    // Once the theme has been destroyed the pointer is null and the light palette is built.
    QPalette current() const { return build(m_theme && m_theme->isDark()); }

    // Not owned; the QPointer clears itself when the theme is destroyed.
    QPointer<AppTheme> m_theme;
};
} // namespace

void install(AppTheme& theme)
{
    const QString name = QStringLiteral("controlsPaletteFollower");
    // The class has no Q_OBJECT macro, so it is looked up by object name as a plain QObject and
    // then checked with dynamic_cast.
    auto* follower = dynamic_cast<PaletteFollower*>(qApp->findChild<QObject*>(name, Qt::FindDirectChildrenOnly));
    if (!follower) {
        // Starts from the current application font so that only the families change and its size
        // and weight stay. This happens on the first install only.
        QFont font = QGuiApplication::font();
        font.setFamilies({AppTheme::fontFamily()});
        QGuiApplication::setFont(font);
        // The application owns the follower as its parent, which also lets the next install() find
        // it among the direct children.
        follower = new PaletteFollower(qApp);
        follower->setObjectName(name);
        qApp->installEventFilter(follower);
    }
    follower->follow(theme);
}

} // namespace ControlsPalette
