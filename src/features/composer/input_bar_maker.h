#pragma once

// The wide input bar's controller for a view that makes its bar anew each time it shows it (a
// sheet's chat), where no page's controller holds one for it: the view asks for one as it makes
// the bar, and gets it made over the root with the owner it names.

#include <QObject>
#include <QPointer>
#include <QtQml/qqmlregistration.h>

class AppServices;
class DesktopInputBarController;

class InputBarMaker : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the host of a bar")
public:
    explicit InputBarMaker(AppServices& root, QObject* parent = nullptr);

    // A new controller over the root's uploader, dictation and toasts, owned by `owner` (the
    // controller of what the bar sends through, so that the bar goes with it), else by the maker.
    // C++ keeps it; null once the root is gone.
    Q_INVOKABLE DesktopInputBarController* make(QObject* owner);

private:
    QPointer<AppServices> m_root;
};
