/*
 * Hands Ctrl+C and Ctrl+V to the deck page as scripted keydown events. An application-wide event
 * filter passes key presses to handle(), which gathers the host's answers and the focus into a
 * KeyState; forwardedLetter() decides from that alone, and a letter it returns is sent as
 * JavaScript and the key press consumed. Other keys go on to the application.
 */
#include "features/side_panel/editors/deck_editor_keys.h"

#include <QGuiApplication>
#include <QKeyEvent>
#include <QQuickItem>

namespace deck_editor_keys {

std::optional<QChar> forwardedLetter(const KeyState& state)
{
    if (!state.keyDown || !state.mounted || !state.hasPage || !state.routeCurrent || state.nativeTextFocused) return std::nullopt;
    const Qt::KeyboardModifiers mods = state.modifiers;
    // Ctrl has to stand without Alt or Shift, so Ctrl+Shift+V is not forwarded.
    if (!mods.testFlag(Qt::ControlModifier) || mods.testFlag(Qt::AltModifier) || mods.testFlag(Qt::ShiftModifier)) return std::nullopt;
    if (state.key == Qt::Key_C || state.key == 0x63) return QLatin1Char('c');
    if (state.key == Qt::Key_V || state.key == 0x76) return QLatin1Char('v');
    return std::nullopt;
}

QString keyDownExpression(QChar letter)
{
    // The letter goes into the script unescaped, which holds because forwardedLetter() returns
    // only c or v.
    return QStringLiteral("document.dispatchEvent(new KeyboardEvent('keydown',{key:'") + letter
        + QStringLiteral("',ctrlKey:true,bubbles:true,cancelable:true}));");
}

bool isNativeTextField(const QObject* focus)
{
    // Climbs the QObject parents until it meets a Quick item, then follows the visual parents,
    // which can differ. A read-only field does not count, so copying there still goes to the page.
    for (const QObject* o = focus; o; o = o->parent()) {
        if (o->inherits("QQuickTextInput") || o->inherits("QQuickTextEdit")) {
            const QVariant readOnly = o->property("readOnly");
            if (!readOnly.toBool()) return true;
        }
        if (const auto* item = qobject_cast<const QQuickItem*>(o)) {
            for (const QQuickItem* p = item->parentItem(); p; p = p->parentItem()) {
                if ((p->inherits("QQuickTextInput") || p->inherits("QQuickTextEdit")) && !p->property("readOnly").toBool()) return true;
            }
            break;
        }
    }
    return false;
}

} // namespace deck_editor_keys

DeckEditorKeyForwarder::DeckEditorKeyForwarder(Host host, QObject* parent)
    : QObject(parent)
    , m_host(std::move(host))
{
    if (QCoreApplication* app = QCoreApplication::instance()) app->installEventFilter(this);
}

DeckEditorKeyForwarder::~DeckEditorKeyForwarder()
{
    // The application object may already be gone at shutdown.
    if (QCoreApplication* app = QCoreApplication::instance()) app->removeEventFilter(this);
}

bool DeckEditorKeyForwarder::handle(QKeyEvent& event, const QObject* focus)
{
    deck_editor_keys::KeyState state;
    state.keyDown = event.type() == QEvent::KeyPress;
    // A callback the host left empty counts as no, and then nothing is forwarded.
    state.mounted = m_host.mounted && m_host.mounted();
    state.hasPage = m_host.hasPage && m_host.hasPage();
    state.routeCurrent = m_host.routeCurrent && m_host.routeCurrent();
    state.nativeTextFocused = deck_editor_keys::isNativeTextField(focus);
    state.key = event.key();
    state.modifiers = event.modifiers();
    const std::optional<QChar> letter = deck_editor_keys::forwardedLetter(state);
    if (!letter || !m_host.send) return false;
    m_host.send(deck_editor_keys::keyDownExpression(*letter));
    return true;
}

bool DeckEditorKeyForwarder::eventFilter(QObject* watched, QEvent* event)
{
    // A key reaches the filter once per object on its way; only the window's own delivery counts.
    if (event->type() == QEvent::KeyPress && watched && watched->isWindowType()) {
        return handle(*static_cast<QKeyEvent*>(event), QGuiApplication::focusObject());
    }
    return QObject::eventFilter(watched, event);
}
