#pragma once

#include <QObject>
#include <QPointer>
#include <QtQml/qqmlregistration.h>

class ModalPresence;

// Counts one overlay in ModalPresence while `active` is true: it enters once when it turns
// true and exits once when it turns false or the guard is destroyed with it (a view torn down
// by an error still leaves the count where it found it). The count is that of the root of the
// guard's engine, found when the guard first enters; it exits on that same count.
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
    QPointer<ModalPresence> m_presence;
    bool m_active = false;
};
