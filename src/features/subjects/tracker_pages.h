#pragma once

// "/profile/track/:type" and "/profile/track/:type/add": the sources of one tracker type, paged,
// each removed after a confirmation, and the form that adds one. A type without an endpoint
// loads nothing and sends nothing.

#include "features/social/profile/tracker_form_controller.h"
#include "utils/json.h"
#include "view_models/paged_list_model.h"

#include <QObject>
#include <QPointer>
#include <QString>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

class PageRegistry;
class DioClient;
class Router;
class ToastQueue;

namespace tracker_rules {
// The five social words; a news or unknown word has no platform.
bool isSocial(const QString& type);
// Facebook and Instagram cards open the tracked page.
bool opensPage(const QString& type);
// The URL field's label and hint of the type.
QString urlLabel(const QString& type);
QString urlHint(const QString& type);
// A trimmed text that parses as an address with an absolute path.
bool validUrl(const QString& text);
// The add request's body from the three fields, by type.
Json addBody(const QString& type, const QString& name, const QString& url, const QString& description);
// The news card's texts: {name, address, type, language}, with the key fallbacks and
// "Unknown Feed"; the type and language upper-cased.
QVariantMap newsCardOf(const QVariantMap& feed);
} // namespace tracker_rules

class TrackerListController : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by its route")
    Q_PROPERTY(QString type READ type CONSTANT)
    Q_PROPERTY(QString title READ title CONSTANT)
    Q_PROPERTY(bool social READ social CONSTANT)
    // The SocialPlatform position of a social type, else -1.
    Q_PROPERTY(int platform READ platform CONSTANT)
    // Only Facebook and Instagram cards take a tap.
    Q_PROPERTY(bool opensPage READ opensPage CONSTANT)
    Q_PROPERTY(PagedListModel* list READ list CONSTANT)
    Q_PROPERTY(int revision READ revision NOTIFY revisionChanged)
public:
    enum Role { ItemRole = Qt::UserRole + 100, ItemIdRole, DisplayNameRole, NewsRole };

    // pages: where the tracked page's detail page is looked up before a card opens it.
    TrackerListController(QString type, DioClient& http, Router* router, ToastQueue& toasts, const PageRegistry* pages = nullptr, QObject* parent = nullptr);

    QString type() const { return m_type; }
    QString title() const;
    bool social() const { return tracker_rules::isSocial(m_type); }
    int platform() const;
    bool opensPage() const { return tracker_rules::opensPage(m_type); }
    PagedListModel* list() { return &m_list; }
    int revision() const { return m_revision; }

    Q_INVOKABLE void start();
    // "Add <type>": the form, for its result; true reloads page 1.
    Q_INVOKABLE void openAdd();
    // "Remove "<name>" from tracking?"
    Q_INVOKABLE QString removeBody(int row) const;
    // The confirmation answered "Remove".
    Q_INVOKABLE void remove(int row);
    // A tap on a card: only Facebook and Instagram cards open their page, and only when the
    // page that shows it is there.
    Q_INVOKABLE bool open(int row);

Q_SIGNALS:
    void revisionChanged();

private:
    QCoro::Task<void> runAdd();
    QCoro::Task<void> runRemove(QString id, QString name);
    void reload();
    QVariantMap itemAt(int row) const;

    QString m_type;
    DioClient& m_http;
    QPointer<Router> m_router;
    ToastQueue& m_toasts;
    const PageRegistry* m_pages = nullptr;
    PagedListModel m_list;
    int m_revision = 0;
};

class TrackerFormPageModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by its route")
    Q_PROPERTY(QString type READ type CONSTANT)
    Q_PROPERTY(bool known READ known CONSTANT)
    Q_PROPERTY(QString unknownText READ unknownText CONSTANT)
    Q_PROPERTY(QString title READ title CONSTANT)
    Q_PROPERTY(QString heading READ heading CONSTANT)
    Q_PROPERTY(QString subheading READ subheading CONSTANT)
    Q_PROPERTY(QString urlLabel READ urlLabel CONSTANT)
    Q_PROPERTY(QString urlHint READ urlHint CONSTANT)
    // The fields, their start and the saving and focus flags; this page adds the texts, the
    // checks and the request over them.
    Q_PROPERTY(TrackerFormController* form READ form CONSTANT)
    Q_PROPERTY(QString name READ name WRITE setName NOTIFY changed)
    Q_PROPERTY(QString url READ url WRITE setUrl NOTIFY changed)
    Q_PROPERTY(QString description READ description WRITE setDescription NOTIFY changed)
    Q_PROPERTY(QString nameError READ nameError NOTIFY changed)
    Q_PROPERTY(QString urlError READ urlError NOTIFY changed)
    Q_PROPERTY(bool saving READ saving NOTIFY changed)
    Q_PROPERTY(bool focused READ focused NOTIFY changed)
public:
    TrackerFormPageModel(QString type, DioClient& http, Router* router, ToastQueue& toasts, QObject* parent = nullptr);

    QString type() const { return m_type; }
    bool known() const;
    QString unknownText() const;
    QString title() const;
    QString heading() const;
    QString subheading() const;
    QString urlLabel() const { return tracker_rules::urlLabel(m_type); }
    QString urlHint() const { return tracker_rules::urlHint(m_type); }
    TrackerFormController* form() const { return m_form; }
    QString name() const { return m_form->name(); }
    void setName(const QString& text) { m_form->setName(text); }
    QString url() const { return m_form->address(); }
    void setUrl(const QString& text) { m_form->setAddress(text); }
    QString description() const { return m_form->description(); }
    void setDescription(const QString& text) { m_form->setDescription(text); }
    QString nameError() const { return m_nameError; }
    QString urlError() const { return m_urlError; }
    bool saving() const { return m_form->saving(); }
    bool focused() const { return m_form->focused(); }
    // Judged on the untrimmed texts against the empty ones the form started with.
    bool hasUnsavedChanges() const { return m_form->changedFromStart(); }

    // Every field reports its focus here; the last report wins.
    Q_INVOKABLE void onFocusChange(bool focused);
    // Validation on submit only; the expanded layout and the compact one word the URL's
    // missing text differently.
    Q_INVOKABLE bool validate(bool expanded);
    Q_INVOKABLE void submit(bool expanded);
    // The back control: asks first when something was typed.
    Q_INVOKABLE void backPressed();
    // "Discard" in the question, and leaving without changes.
    Q_INVOKABLE void leave();

Q_SIGNALS:
    void changed();
    void unsavedChangesAsked();

private:
    QCoro::Task<void> runSubmit(Json body);

    QString m_type;
    DioClient& m_http;
    QPointer<Router> m_router;
    ToastQueue& m_toasts;
    TrackerFormController* m_form;
    QString m_nameError;
    QString m_urlError;
};
