#pragma once

// The competitors block of the leader's profile pages: every tracked handle as one row, a small
// dialog that adds one handle on one platform, and the removal of one handle. The skeleton shows
// only until the first answer; a reload keeps the rows on screen until the new list replaces
// them, and a reload that fails keeps them.

#include "services/competitor_service.h"

#include <QList>
#include <QObject>
#include <QPointer>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

class DioClient;

class CompetitorsSectionModel;
class ToastQueue;

// The section's add dialog: one platform, the handle sent as typed (trimmed), an optional label.
class SectionCompetitorDialogModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by its section")
    Q_PROPERTY(QString platform READ platform WRITE setPlatform NOTIFY changed)
    Q_PROPERTY(bool submitting READ submitting NOTIFY changed)
    Q_PROPERTY(QVariantList platforms READ platforms CONSTANT)
public:
    SectionCompetitorDialogModel(CompetitorsSectionModel* section, DioClient& http, ToastQueue& toasts, QObject* parent = nullptr);

    QString platform() const { return m_platform; }
    // An empty choice (a cleared drop-down) is ignored.
    void setPlatform(const QString& platform);
    bool submitting() const { return m_submitting; }
    // {key, label} of the four platforms, in the drop-down's order.
    static QVariantList platforms();

    // "Add": nothing for a blank handle or while an add runs.
    Q_INVOKABLE void submit(const QString& handle, const QString& label);

Q_SIGNALS:
    void changed();
    // The handle was added: the dialog closes.
    void done();

private:
    QCoro::Task<void> runSubmit(QString handle, QString label, QString platform);

    QPointer<CompetitorsSectionModel> m_section;
    DioClient& m_http;
    ToastQueue& m_toasts;
    QString m_platform = QStringLiteral("TWITTER");
    bool m_submitting = false;
};

class CompetitorsSectionModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by its page")
    Q_PROPERTY(bool loading READ loading NOTIFY changed)
    Q_PROPERTY(QVariantList rows READ rows NOTIFY changed)
    Q_PROPERTY(SectionCompetitorDialogModel* dialog READ dialog NOTIFY dialogChanged)
public:
    // The competitors are read and changed through http, the root's client, which outlives the
    // section.
    CompetitorsSectionModel(DioClient& http, ToastQueue& toasts, QObject* parent = nullptr);

    bool loading() const { return m_loading; }
    // {id, competitorUserId, platform, chip, handle, name, subtitle} per tracked handle; the
    // chip is the platform in lower case, the subtitle the name unless it equals the handle.
    QVariantList rows() const;
    const QList<Competitor>& competitors() const { return m_rows; }
    SectionCompetitorDialogModel* dialog() const { return m_dialog; }

    // Opening the section and the page's refresh. The loading flag is never set again.
    Q_INVOKABLE void load();
    // "Remove <name> from your competitors?"
    Q_INVOKABLE static QString removeBody(const QString& name);
    // The confirmation answered "Remove": every row of the account goes at once and comes back
    // when the server refuses.
    Q_INVOKABLE void remove(const QString& accountId);
    Q_INVOKABLE void openAddDialog();
    // "Cancel", or the dialog closed after an add; a late answer then changes nothing.
    Q_INVOKABLE void closeAddDialog();

    // The dialog's list after a successful add.
    void replaceRows(QList<Competitor> rows);

Q_SIGNALS:
    void changed();
    void dialogChanged();

private:
    QCoro::Task<void> runLoad(quint64 generation);
    QCoro::Task<void> runRemove(QString accountId, QList<Competitor> copy);

    DioClient& m_http;
    ToastQueue& m_toasts;
    QList<Competitor> m_rows;
    QPointer<SectionCompetitorDialogModel> m_dialog;
    bool m_loading = true;
    quint64 m_generation = 0;
};
