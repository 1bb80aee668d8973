#pragma once

// The help hub: the fixed prompts and how-tos filtered by type, topic and a search, grouped under
// each item's first topic (how-tos before prompts), a copy of an example prompt, and the one
// action a how-to carries, the supporter invite PDF. One PDF request at a time; nothing is shown
// once the page has gone.

#include "models/help_content.h"

#include <QObject>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

#include <QCoroTask>

#include <functional>
#include <optional>

class ToastQueue;

class HelpHubController : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by its route")
    // "all", "prompts" or "howTos".
    Q_PROPERTY(QString type READ type WRITE setType NOTIFY changed)
    Q_PROPERTY(QString typeLabel READ typeLabel NOTIFY changed)
    // The chosen topic's member name, or empty for all topics.
    Q_PROPERTY(QString topic READ topic WRITE setTopic NOTIFY changed)
    Q_PROPERTY(QString topicLabel READ topicLabel NOTIFY changed)
    Q_PROPERTY(QString query READ query WRITE setQuery NOTIFY changed)
    // Maps of kind "group" (text, first), "howTo" (title, summary, steps, actionLabel) or
    // "prompt" (question, examples), in display order.
    Q_PROPERTY(QVariantList rows READ rows NOTIFY changed)
    Q_PROPERTY(bool generatingPdf READ generatingPdf NOTIFY changed)
    // The menus' entries: maps of value, label, icon and selected.
    Q_PROPERTY(QVariantList typeOptions READ typeOptions NOTIFY changed)
    Q_PROPERTY(QVariantList topicOptions READ topicOptions NOTIFY changed)
public:
    struct Needs {
        ToastQueue& toasts;
        // The signed address of the invite PDF (empty when the server gave none); throws on failure.
        std::function<QCoro::Task<QString>()> invitePdfUrl;
        // Puts text on the clipboard.
        std::function<void(const QString&)> copy;
        // Opens an address outside the app; false when refused or not opened.
        std::function<bool(const QUrl&)> open;
    };
    enum class Type { all, prompts, howTos };

    // initialType: "prompt", "howTo" or empty; topic: a topic's exact member name or empty.
    HelpHubController(Needs needs, const QString& initialType, const QString& topic, QObject* parent = nullptr);
    ~HelpHubController() override;

    QString type() const;
    void setType(const QString& type);
    QString typeLabel() const;
    QString topic() const { return m_topic ? helpTopicName(*m_topic) : QString(); }
    void setTopic(const QString& name);
    QString topicLabel() const { return m_topic ? topicLabelOf(*m_topic) : QStringLiteral("All topics"); }
    QString query() const { return m_query; }
    void setQuery(const QString& query);
    QVariantList rows() const { return m_rows; }
    bool generatingPdf() const { return m_generatingPdf; }
    QVariantList typeOptions() const;
    QVariantList topicOptions() const;

    Q_INVOKABLE void copy(const QString& text);
    // The how-to's action: the invite PDF, ignored while one is being prepared.
    Q_INVOKABLE void runAction();

    static QString topicLabelOf(HelpTopic topic);
    static QString topicIconOf(HelpTopic topic);
    static bool matchesQuery(const QString& query, const QStringList& texts);

Q_SIGNALS:
    void changed();

private:
    void rebuild();
    bool topicOk(const QList<HelpTopic>& topics) const;
    QCoro::Task<void> generateSupporterPdf();

    Needs m_needs;
    Type m_type = Type::all;
    std::optional<HelpTopic> m_topic;
    QString m_query;
    QVariantList m_rows;
    bool m_generatingPdf = false;
};
