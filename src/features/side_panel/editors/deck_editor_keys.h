#pragma once

// Copy and paste reach the deck editing page even where the application's own key handling
// sees the keys first: an event filter on the application that turns Ctrl+C and Ctrl+V into
// synthetic key events of the page, which the clipboard adapter's paste listener and the page's
// own copy handling take. Never while the editor is not the current route, while one of its
// dialogs is open, or while a text field of the application has the focus.

#include <QObject>
#include <QString>

#include <functional>
#include <optional>

class QKeyEvent;

namespace deck_editor_keys {
struct KeyState {
    bool keyDown = false;
    bool mounted = false;
    bool hasPage = false;
    bool routeCurrent = false;
    bool nativeTextFocused = false;
    int key = 0;
    Qt::KeyboardModifiers modifiers;
};
// The letter to send the page ("c" or "v"), or none: the key goes on as usual.
std::optional<QChar> forwardedLetter(const KeyState& state);
// The expression that dispatches the letter's key-down with Ctrl held on the page's document.
QString keyDownExpression(QChar letter);
// Whether the focus object is (or lies inside) an editable text field of the application.
bool isNativeTextField(const QObject* focus);
} // namespace deck_editor_keys

class DeckEditorKeyForwarder : public QObject {
    Q_OBJECT
public:
    struct Host {
        std::function<bool()> mounted;
        std::function<bool()> hasPage;
        std::function<bool()> routeCurrent;
        std::function<void(const QString& expression)> send;
    };
    // Installs itself on the application; removed when it goes.
    explicit DeckEditorKeyForwarder(Host host, QObject* parent = nullptr);
    ~DeckEditorKeyForwarder() override;

    // What the filter does with a key event (true: handled, it goes no further).
    bool handle(QKeyEvent& event, const QObject* focus);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    Host m_host;
};
