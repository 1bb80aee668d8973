#pragma once

// A host's maker of the chat views it shows anew (a sheet at each opening, a page at each new
// chat): each view it is asked for gets a controller of its own over the host's root, set up as
// the host says at that moment. It keeps the latest one; the one before goes once its view has
// gone (a loader lets go of its item before it makes the next).

#include <QObject>
#include <QPointer>
#include <QtQml/qqmlregistration.h>

#include <functional>

class AppServices;
class ChatViewController;

class ChatViewMaker : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by its host")
public:
    // Sets up each new controller before its view takes it (route arguments, presets, whether
    // the floating composer is bound to it).
    using SetUp = std::function<void(ChatViewController&)>;

    ChatViewMaker(AppServices& services, SetUp setUp, QObject* parent = nullptr);
    ~ChatViewMaker() override;

    // A new chat view's controller, owned here; what the view's `controller` is made with.
    Q_INVOKABLE ChatViewController* make();
    // The latest made, null before the first.
    ChatViewController* latest() const;

private:
    QPointer<AppServices> m_services;
    SetUp m_setUp;
    QPointer<QObject> m_latest; // a ChatViewController
};
