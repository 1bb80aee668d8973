#pragma once

// The pipeline at "/pipeline": one load of the sales prospects, shown as cards in follow-up
// order with the overdue ones marked. Read-only; every visit and every refresh loads afresh,
// and an older load's answer never replaces a newer one.

#include "features/contacts/pipeline_service.h"

#include <QAbstractListModel>
#include <QCoroTask>
#include <QObject>
#include <QtQml/qqmlregistration.h>

class Clock;

class PipelineProspectModel : public QAbstractListModel {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the pipeline page")
public:
    enum Role { NameRole = Qt::UserRole + 1, OverdueRole, StageRole, DetailRole, NextActionRole };
    struct Row {
        QString name;
        bool overdue = false;
        QString stage;      // "" for none
        QString detail;     // "" for none
        QString nextAction; // "Next: <action>", "" for none
    };
    using QAbstractListModel::QAbstractListModel;
    int rowCount(const QModelIndex& parent = {}) const override { return parent.isValid() ? 0 : int(m_rows.size()); }
    QVariant data(const QModelIndex& index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;
    void setRows(QList<Row> rows);
    const QList<Row>& rows() const { return m_rows; }

private:
    QList<Row> m_rows;
};

class PipelinePageController : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by its route")
public:
    enum class View { Loading, Error, Empty, List };
    Q_ENUM(View)
private:
    Q_PROPERTY(View view READ view NOTIFY changed)
    Q_PROPERTY(QString errorText READ errorText NOTIFY changed)
    Q_PROPERTY(PipelineProspectModel* prospects READ prospects CONSTANT)
public:
    PipelinePageController(PipelineService& service, Clock& clock, QObject* parent = nullptr);

    View view() const;
    // The failure's text, or "Something went wrong.".
    QString errorText() const { return m_error; }
    PipelineProspectModel* prospects() const { return m_model; }

    // Pull-to-refresh and "Try again": back to the placeholder and loaded again.
    Q_INVOKABLE void refresh();

    // The card's rows of the prospects, on the day given.
    static QList<PipelineProspectModel::Row> rowsOf(const QList<PipelineProspect>& prospects, const QDateTime& now);

Q_SIGNALS:
    void changed();

private:
    QCoro::Task<void> load(quint64 generation);

    PipelineService& m_service;
    Clock& m_clock;
    PipelineProspectModel* m_model;
    bool m_loading = true;
    bool m_failed = false;
    QString m_error;
    quint64 m_generation = 0;
};
