#pragma once

#include <QObject>
#include <QtQml/qqmlregistration.h>

// Counts one overlay in ModalPresence while `active` is true: it enters once when it turns
// true and exits once when it turns false or the guard is destroyed with it (a view torn down
// by an error still leaves the count where it found it).
class ModalPresenceGuard : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(bool active READ active WRITE setActive NOTIFY activeChanged)
public:
    using QObject::QObject;
    ~ModalPresenceGuard() override;
    bool active() const { return m_active; }
    void setActive(bool active);

Q_SIGNALS:
    void activeChanged();

private:
    bool m_active = false;
};
