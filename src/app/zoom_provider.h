#pragma once

#include <QObject>

class PreferenceStore;
class QKeyEvent;

// The zoom factor of the desktop interface, with its keyboard shortcuts: Ctrl with "=", "+" or
// keypad "+" zooms in, "-" zooms out, "0" resets. The shortcuts are taken from the application's
// key events as they reach a window, before any focused control sees them.
class ZoomProvider : public QObject {
    Q_OBJECT
    Q_PROPERTY(double zoomFactor READ zoomFactor NOTIFY zoomFactorChanged)
public:
    static constexpr double kMinimum = 0.6;
    static constexpr double kMaximum = 2.0;
    static constexpr double kStep = 0.1;
    static constexpr const char* kPreferenceKey = "desktop_zoom_v1";

    // Factor 1.0, then the factor stored in the store (clamped, not written back); registers the
    // shortcut handler.
    explicit ZoomProvider(PreferenceStore& store, QObject* parent = nullptr);
    ~ZoomProvider() override;

    double zoomFactor() const { return m_factor; }

    Q_INVOKABLE void zoomIn();
    Q_INVOKABLE void zoomOut();
    Q_INVOKABLE void reset();
    // Ends the shortcut handling; afterwards the keys change nothing.
    Q_INVOKABLE void dispose();

    // Clamped to the bounds and rounded to two decimals; notified and stored only when it
    // changed.
    void setZoomFactor(double value);

    // Acts on a key-down or key-repeat with Control held; true when it acted.
    bool handleKey(const QKeyEvent& event);

    static double normalized(double value);

Q_SIGNALS:
    void zoomFactorChanged();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    PreferenceStore& store() const { return m_store; }

    PreferenceStore& m_store;
    double m_factor = 1.0;
    bool m_listening = false;
};
