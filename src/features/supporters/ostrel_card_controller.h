#pragma once

// The leader's card page: the card loaded on start, generated or regenerated (after the page's
// confirm), its link copied and its QR code handed to the share sink as a PNG file written in the
// user's private folder. Every answer is used only while the page is there.

#include "features/supporters/records/supporter_records.h"
#include "view_models/page_view.h"

#include <QObject>
#include <QPointer>
#include <QUrl>
#include <QtQml/qqmlregistration.h>

#include <functional>
#include <memory>
#include <optional>

class MediaShareSink;
class SupporterRepository;
class ToastQueue;

class OstrelCardController : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by its route")
    Q_PROPERTY(PageView::State view READ view NOTIFY changed)
    Q_PROPERTY(QString errorText READ errorText NOTIFY changed)
    Q_PROPERTY(bool generating READ generating NOTIFY changed)
    Q_PROPERTY(bool hasCard READ hasCard NOTIFY changed)
    Q_PROPERTY(bool hasLeader READ hasLeader NOTIFY changed)
    Q_PROPERTY(QString leaderName READ leaderName NOTIFY changed)
    Q_PROPERTY(QString leaderIntroduction READ leaderIntroduction NOTIFY changed)
    Q_PROPERTY(QUrl avatarUrl READ avatarUrl NOTIFY changed)
    Q_PROPERTY(bool hasAvatar READ hasAvatar NOTIFY changed)
    Q_PROPERTY(QUrl qrSource READ qrSource NOTIFY changed)
    Q_PROPERTY(QString supportLink READ supportLink NOTIFY changed)
public:
    struct Deps {
        SupporterRepository& repository;
        ToastQueue& toasts;
        std::shared_ptr<MediaShareSink> share;
        std::function<void(const QString&)> copyText;
        // The private folder the QR file is written to; empty when there is none.
        std::function<QString()> folder;
        std::function<qint64()> nowMs;
    };
    explicit OstrelCardController(Deps deps, QObject* parent = nullptr);
    ~OstrelCardController() override;

    PageView::State view() const;
    QString errorText() const { return m_error; }
    bool generating() const { return m_generating; }
    bool hasCard() const { return m_card.has_value(); }
    bool hasLeader() const { return m_card && m_card->leader; }
    QString leaderName() const;
    QString leaderIntroduction() const;
    QUrl avatarUrl() const;
    bool hasAvatar() const { return !avatarUrl().isEmpty(); }
    QUrl qrSource() const;
    QString supportLink() const { return m_card ? m_card->supportLink : QString(); }
    const std::optional<MorvaneCard>& card() const { return m_card; }

    Q_INVOKABLE void load();
    Q_INVOKABLE void generate();
    // Asks the page for the regenerate confirm (nothing while generating); the page's confirm
    // then calls generate().
    Q_INVOKABLE void requestRegenerate();
    Q_INVOKABLE void copyLink();
    Q_INVOKABLE void download();

Q_SIGNALS:
    void changed();
    void confirmRegenerate(const QString& title, const QString& body, const QString& confirmLabel, const QString& cancelLabel);
    // A download ended (whatever its outcome): for tests and the page's busy state.
    void downloadEnded();

private:
    QCoro::Task<void> runLoad();
    QCoro::Task<void> runGenerate();
    QCoro::Task<void> runDownload();

    Deps m_deps;
    std::optional<MorvaneCard> m_card;
    bool m_loading = true;
    bool m_generating = false;
    QString m_error;
    quint64 m_loadGeneration = 0;
};
