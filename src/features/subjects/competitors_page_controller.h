#pragma once

// "/profile/competitors": the people, brands or candidates watched for the leader, each with the
// accounts tracked for it on up to five channels. The page searches them, opens one, stops
// tracking one (every account at once) and adds one through its dialog, which strips pasted
// profile addresses down to the handle.

#include "services/competitor_service.h"

#include <QList>
#include <QObject>
#include <QPointer>
#include <QRegularExpression>
#include <QStringList>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

class DioClient;

class Router;
class ToastQueue;

// One channel the dialog offers: the word the server knows it by, the profile address drawn at
// the start of its field, an example handle, and the address parts a paste loses.
struct CompetitorChannelSpec {
    QString platform;
    QString prefix;
    QString example;
    QList<QRegularExpression> patterns; // anchored, case-insensitive; the first match of each goes
};

// The five channels, in the dialog's order.
const QList<CompetitorChannelSpec>& competitorChannelSpecs();

// The handle in a channel field's text. A trailing "/" is kept while the user types (so "in/"
// or "channel/" can be typed key by key) and dropped when dropTrailingSlash is set: on a paste
// and on submit.
QString normalizeCompetitorHandle(const CompetitorChannelSpec& spec, const QString& text, bool dropTrailingSlash);

// The add dialog's state: the label, one text per channel, and the saving flag.
class AddCompetitorDialogModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by its page")
    Q_PROPERTY(bool saving READ saving NOTIFY changed)
    Q_PROPERTY(bool hasAnyHandle READ hasAnyHandle NOTIFY changed)
    Q_PROPERTY(QString label READ label WRITE setLabel NOTIFY changed)
    Q_PROPERTY(QVariantList channels READ channels CONSTANT)
public:
    AddCompetitorDialogModel(DioClient& http, ToastQueue& toasts, QObject* parent = nullptr);

    bool saving() const { return m_saving; }
    bool hasAnyHandle() const;
    QString label() const { return m_label; }
    void setLabel(const QString& label);
    // {platform, prefix, example} per channel.
    QVariantList channels() const;
    Q_INVOKABLE QString text(int channel) const { return m_texts.value(channel); }

    // A change of a channel field: the normalised text, which the field takes only when it
    // differs from what it holds (so a rewriting field neither loops nor moves the cursor).
    Q_INVOKABLE QString edit(int channel, const QString& typed);
    // "Add": one add per filled channel, all at once.
    Q_INVOKABLE void submit();

Q_SIGNALS:
    void changed();
    // At least one channel was added: the dialog closes and the page reloads.
    void added();

private:
    QCoro::Task<void> runSubmit(QList<QPair<QString, QString>> pairs, QString label);

    DioClient& m_http;
    ToastQueue& m_toasts;
    QStringList m_texts;
    QString m_label;
    bool m_saving = false;
};

class CompetitorsPageController : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by its route")
    Q_PROPERTY(bool loading READ loading NOTIFY changed)
    Q_PROPERTY(int personCount READ personCount NOTIFY changed)
    Q_PROPERTY(QString searchText READ searchText WRITE setSearchText NOTIFY changed)
    Q_PROPERTY(QVariantList displayed READ displayed NOTIFY changed)
public:
    CompetitorsPageController(DioClient& http, ToastQueue& toasts, Router* router, QObject* parent = nullptr);

    static bool matches(const CompetitorPerson& person, const QString& search);

    bool loading() const { return m_loading; }
    int personCount() const { return static_cast<int>(m_persons.size()); }
    QString searchText() const { return m_search; }
    void setSearchText(const QString& text);
    QList<CompetitorPerson> displayedPersons() const;
    // {competitorUserId, name, platforms, accounts: [{id, platform, handle, label}]} per person.
    QVariantList displayed() const;
    const QList<CompetitorPerson>& persons() const { return m_persons; }

    Q_INVOKABLE void load();
    Q_INVOKABLE void openDetail(const QString& competitorUserId);
    // The confirmation's body: Stop tracking <name> across all <n> channel(s)?
    Q_INVOKABLE QString removeBody(const QString& competitorUserId) const;
    // The confirmation answered yes.
    Q_INVOKABLE void remove(const QString& competitorUserId);
    // A fresh dialog state for each opening of the dialog; the page owns it.
    Q_INVOKABLE AddCompetitorDialogModel* newDialog();
    // The dialog closed, however it closed: its label and channel texts go with it.
    Q_INVOKABLE void releaseDialog(AddCompetitorDialogModel* dialog);

Q_SIGNALS:
    void changed();

private:
    QCoro::Task<void> runLoad();
    QCoro::Task<void> runRemove(CompetitorPerson person);

    QPointer<Router> m_router;
    DioClient& m_http;
    ToastQueue& m_toasts;
    QList<CompetitorPerson> m_persons;
    QString m_search;
    bool m_loading = true;
    quint64 m_generation = 0;
};
