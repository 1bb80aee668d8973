#pragma once

#include <QObject>
#include <QPointer>
#include <QQmlParserStatus>
#include <QtQml/qqmlregistration.h>

class ModalPresence;

// Counts one overlay in ModalPresence while `active` is true: it enters once when it turns
// true and exits once when it turns false or the guard is destroyed with it (a view torn down
// by an error still leaves the count where it found it). The count is that of the root of the
// guard's engine.
class ModalPresenceGuard : public QObject, public QQmlParserStatus {
    Q_OBJECT
    QML_ELEMENT
    Q_INTERFACES(QQmlParserStatus)
    Q_PROPERTY(bool active READ active WRITE setActive NOTIFY activeChanged)
public:
    using QObject::QObject;
    ~ModalPresenceGuard() override;
    void classBegin() override;
    void componentComplete() override {}
    bool active() const { return m_active; }
    void setActive(bool active);

Q_SIGNALS:
    void activeChanged();

private:
    QPointer<ModalPresence> m_presence;
    bool m_active = false;
};
