#pragma once

// The transcript card of a strategy draft. It picks the form for the draft's generation (the
// ratification card for the first, the lock-in sheet for the second) and carries out their two
// answers: lock the plan in (commit the setup session, then confirm) or tweak it (send a note
// for the assistant to rework the draft). One answer at a time: "busy" while it is on its way.
// It also makes the cadence row of each of the sheet's sources, over the input-stream repository
// and the toast queue it was given.

#include "features/chat_cards/cards/input_stream_repository.h"

#include <QHash>
#include <QObject>
#include <QPointer>
#include <QVariantList>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

#include <optional>

class ChatService;
class SourceCadenceRowState;
class ToastQueue;

class StrategyDraftCardState : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the installed chat cards for their row")
    Q_PROPERTY(QObject* chat READ chat WRITE setChat NOTIFY chatChanged)
    Q_PROPERTY(QString messageId READ messageId WRITE setMessageId NOTIFY inputChanged)
    Q_PROPERTY(QString interruptId READ interruptId WRITE setInterruptId NOTIFY inputChanged)
    Q_PROPERTY(QString metadataJson READ metadataJson WRITE setMetadataJson NOTIFY inputChanged)
    // Ratification, Sheet or Fallback.
    Q_PROPERTY(Form cardForm READ cardForm NOTIFY inputChanged)
    Q_PROPERTY(QString fallbackText READ fallbackText NOTIFY inputChanged)
    Q_PROPERTY(QVariantMap ratification READ ratification NOTIFY inputChanged)
    Q_PROPERTY(QVariantMap sheet READ sheet NOTIFY inputChanged)
    Q_PROPERTY(bool busy READ busy NOTIFY busyChanged)
    // The indexes of the open bullets of the ratification card's actions list.
    Q_PROPERTY(QVariantList expandedBullets READ expandedBullets NOTIFY expandedChanged)
    Q_PROPERTY(QString answerId READ answerId NOTIFY inputChanged)
public:
    StrategyDraftCardState(InputStreamRepository streams, ToastQueue& toasts, QObject* parent = nullptr);
    ~StrategyDraftCardState() override;

    QObject* chat() const;
    void setChat(QObject* chat);
    QString messageId() const { return m_messageId; }
    void setMessageId(const QString& id);
    QString interruptId() const { return m_interruptId; }
    void setInterruptId(const QString& id);
    QString metadataJson() const { return m_metadataJson; }
    void setMetadataJson(const QString& json);

    enum class Form { Ratification, Sheet, Fallback };
    Q_ENUM(Form)
    Form cardForm() const
    {
        if (m_form == QLatin1String("ratification")) return Form::Ratification;
        return m_form == QLatin1String("sheet") ? Form::Sheet : Form::Fallback;
    }
    // "ratification", "sheet" or "fallback", for logs and tests.
    QString form() const { return m_form; }
    QString fallbackText() const;
    QVariantMap ratification() const { return m_ratification; }
    QVariantMap sheet() const { return m_sheet; }
    bool busy() const { return m_busy; }
    QVariantList expandedBullets() const;
    QString answerId() const { return m_interruptId.isEmpty() ? m_messageId : m_interruptId; }

    // Opens or closes an expandable bullet; the set outlives a new payload.
    Q_INVOKABLE void toggleBullet(int index);
    // First generation: commits without a name or narrative.
    Q_INVOKABLE void lockIn();
    // Second generation: the sheet's field texts; blank ones give the draft's own.
    Q_INVOKABLE void lockInSheet(const QString& nameField, const QString& noteField);
    // The tweak dialog's answer (true, false or undefined) and its note.
    Q_INVOKABLE void refine(const QVariant& dialogResult, const QString& note);
    // The cadence row of one of the sheet's sources, starting from the stream's own cadence; made
    // on the first call for the stream and the same row afterwards, so a pick on its way outlives
    // a redrawn sheet. Owned by this card.
    Q_INVOKABLE SourceCadenceRowState* cadenceRow(const QString& streamId, int initialMinutes);

Q_SIGNALS:
    void chatChanged();
    void inputChanged();
    void busyChanged();
    void expandedChanged();

private:
    void parse();
    void finalize(std::optional<QString> name, std::optional<QString> narrative);
    void setBusy(bool busy);

    InputStreamRepository m_streams;
    ToastQueue& m_toasts;
    QHash<QString, SourceCadenceRowState*> m_cadenceRows;
    QPointer<ChatService> m_chat;
    QString m_messageId;
    QString m_interruptId;
    QString m_metadataJson;
    QString m_form = QStringLiteral("fallback");
    QString m_fallbackReason = QStringLiteral("no payload");
    QVariantMap m_ratification;
    QVariantMap m_sheet;
    bool m_busy = false;
    QList<int> m_expanded;
};
