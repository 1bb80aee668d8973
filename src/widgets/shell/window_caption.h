#pragma once

#include <QColor>
#include <QObject>
#include <QPointer>
#include <QRectF>
#include <QWindow>
#include <QtQml/qqmlregistration.h>

// The colours of a caption button by its state and the theme's brightness. Pressed wins over
// hovered; the close button turns red whenever it is hovered or pressed.
class CaptionColors : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON // made by QML for each engine, which deletes it: it holds nothing but constants
public:
    struct Pair {
        QColor background;
        QColor icon;
    };
    static Pair colours(bool isClose, bool hovered, bool pressed, bool dark);

    Q_INVOKABLE static QColor background(bool isClose, bool hovered, bool pressed, bool dark)
    {
        return colours(isClose, hovered, pressed, dark).background;
    }
    Q_INVOKABLE static QColor icon(bool isClose, bool hovered, bool pressed, bool dark)
    {
        return colours(isClose, hovered, pressed, dark).icon;
    }
};

// The frameless window's own caption: minimise, maximise or restore, close, and moving the
// window by its drag areas. `maximized` follows the window's state, whoever changes it.
// The drag strip (window coordinates) only watches the window's mouse events, without taking
// them: a press still reaches the page's own controls under it, a drag that starts in it moves
// the window and a double click in it maximises or restores the window.
class WindowCaptionController : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QWindow* window READ window WRITE setWindow NOTIFY windowChanged)
    Q_PROPERTY(bool maximized READ maximized NOTIFY maximizedChanged)
    Q_PROPERTY(QRectF dragStrip READ dragStrip WRITE setDragStrip NOTIFY dragStripChanged)
    Q_PROPERTY(bool dragStripEnabled READ dragStripEnabled WRITE setDragStripEnabled NOTIFY dragStripChanged)
public:
    explicit WindowCaptionController(QObject* parent = nullptr);

    QWindow* window() const { return m_window; }
    void setWindow(QWindow* window);
    bool maximized() const { return m_maximized; }
    QRectF dragStrip() const { return m_strip; }
    void setDragStrip(const QRectF& strip);
    bool dragStripEnabled() const { return m_stripEnabled; }
    void setDragStripEnabled(bool enabled);

    Q_INVOKABLE void minimize();
    // Maximises the window, or restores it when it is maximised.
    Q_INVOKABLE void toggleMaximized();
    // Closes at once; nothing running is waited for.
    Q_INVOKABLE void close();
    // Hands the move to the window system while a drag area is pressed; not in full screen.
    Q_INVOKABLE bool startMove();
    // A drag area's own press and moves (window coordinates): the window moves once the
    // pointer has travelled the platform's drag distance, so a click or a double click on the
    // area stays a click.
    Q_INVOKABLE void dragPressed(const QPointF& at);
    Q_INVOKABLE void dragMoved(const QPointF& at);

Q_SIGNALS:
    void windowChanged();
    void maximizedChanged();
    void dragStripChanged();
    // A move was handed to the window system.
    void moveStarted();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void follow();

    QPointer<QWindow> m_window;
    QMetaObject::Connection m_stateConnection;
    bool m_maximized = false;
    QRectF m_strip;
    bool m_stripEnabled = false;
    bool m_tracking = false;
    QPointF m_pressAt;
    bool m_areaTracking = false;
    QPointF m_areaPressAt;
};
