#pragma once

#include <QObject>

// Counts the modal overlays (sheets, dialogs, pickers, the loading dialog, the phone drawer)
// that are open. While the count is above zero the floating composer stays hidden.
class ModalPresence : public QObject {
    Q_OBJECT
    Q_PROPERTY(int count READ count NOTIFY countChanged)
    Q_PROPERTY(bool active READ active NOTIFY countChanged)
public:
    Q_INVOKABLE void enter();
    // Never goes below zero: a stray exit cannot hide a later overlay from the count.
    Q_INVOKABLE void exit();

    int count() const { return m_count; }
    bool active() const { return m_count > 0; }

Q_SIGNALS:
    void countChanged();

private:
    friend class AppServices; // the root makes the one of its own
    ModalPresence() = default;
    int m_count = 0;
};
