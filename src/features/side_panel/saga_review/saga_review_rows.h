#pragma once

// What the review grid shows of each channel and of each item, as list models keyed by post
// id: a reload updates the rows that changed in place (one dataChanged with the roles that
// differ), so the view keeps its row delegates, their open details and the scroll position.
//
// The rows also keep what the user types into an open item: a reload refreshes a variable's
// text only while it still holds the last value the server sent, and an item's edits are
// dropped only once they were saved or the item stopped being ready.

#include "features/side_panel/saga_review/saga_review.h"

#include <QAbstractListModel>
#include <QHash>
#include <QList>
#include <QStringList>
#include <QVariant>

class SagaReviewRowsModel : public QAbstractListModel {
    Q_OBJECT
public:
    // The status chip of an item.
    enum class Chip { None, Sending, Done, Failed, HeldBack };
    Q_ENUM(Chip)
    // How a media square is drawn.
    enum class MediaKind { Document, Picture, Video, Other };
    Q_ENUM(MediaKind)

    enum Role {
        PostIdRole = Qt::UserRole + 1,
        TargetRole,     // the handle, else the name
        PhoneRole,      // "" without one
        SubtitleRole,   // the first three variables, else the content's text, else ""
        FlagsRole,      // the flags' messages
        ChipRole,       // Chip
        ChipTextRole,   // "" for Chip::None
        ReadyRole,
        SelectedRole,
        OddRole,        // every second row of its section
        ContentTextRole,
        VariablesRole,  // [{ name, text }], the text as the user left it
        MediaRole,      // [{ kind (MediaKind), pictureUrl, name }]
        HasResultRole,
        ResultSummaryRole,
        TranscriptRole,
        HasRecordingRole,
        ExpandedRole,
        SavingRole,
    };

    explicit SagaReviewRowsModel(QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

    // Takes the section's rows of a new reply: rows of the same post id keep their place, their
    // open and saving flags and the user's unsaved typing; new ones are inserted, gone ones
    // removed; a changed order resets the model.
    void apply(const QList<SagaReviewRow>& rows, const QStringList& selection);
    // Updates the selected role of the rows whose state changed.
    void setSelection(const QStringList& selection);

    // The user typed into a variable's field. No notification: the field shows it already.
    void setVariableText(const QString& postId, const QString& name, const QString& text);
    // The current texts of the item's fields, in field order.
    QList<QPair<QString, QString>> variableTexts(const QString& postId) const;
    // The texts went to the server: from now on the server's values replace them again.
    void markSaved(const QString& postId, const QList<QPair<QString, QString>>& saved);
    void setExpanded(const QString& postId, bool expanded);
    bool isExpanded(const QString& postId) const;
    void setSaving(const QString& postId, bool saving);
    bool isSaving(const QString& postId) const;
    int indexOf(const QString& postId) const;
    // Row delegates the model asked the view to make (inserts and resets, counted per row).
    quint64 rowsMade() const { return m_rowsMade; }

    static QString chipText(Chip chip);
    static Chip chipOf(const QString& status);
    static QString subtitleOf(const SagaReviewRow& row);
    static QString resultSummaryOf(const Json& result);

private:
    struct Field {
        QString name;
        QString server; // the last value the server sent
        QString text;   // what the field holds
    };
    struct Item {
        SagaReviewRow row;
        QList<Field> fields;
        bool expanded = false;
        bool saving = false;
        bool selected = false;
        bool odd = false;
        QHash<int, QVariant> values; // every role's value, as last announced
    };
    Item carried(const SagaReviewRow& row, const Item* old, const QStringList& selection, int position) const;
    static QHash<int, QVariant> valuesOf(const Item& item);
    void announce(int row, const QHash<int, QVariant>& before);
    void reindex();

    QList<Item> m_items;
    QHash<QString, int> m_index;
    quint64 m_rowsMade = 0;
};

class SagaReviewSectionsModel : public QAbstractListModel {
    Q_OBJECT
public:
    // What the card above a section's rows shows.
    enum class HeaderKind { None, Script, Flow, Brief };
    Q_ENUM(HeaderKind)

    enum Role {
        ChannelRole = Qt::UserRole + 1,
        LabelRole,
        CountRole,       // every row, ready or not
        WarningRole,     // at least one flagged row
        ReadyCountRole,
        CanaryRole,      // more than 20 ready rows
        CanaryTextRole,
        CanaryButtonRole,
        CanarySendingRole,
        HeaderKindRole,
        ScriptRole,      // rich text, the placeholders set apart
        FlowRole,        // [{ text, bullet }]
        BriefRole,       // [{ label, text, bullets: [text] }]
        RowsRole,        // the section's SagaReviewRowsModel
    };

    explicit SagaReviewSectionsModel(QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

    // Sections of the same channels in the same order are updated in place; any other change
    // of the channels resets the model.
    void apply(const QList<SagaReviewSection>& sections, const QStringList& selection);
    void setSelection(const QStringList& selection);
    void setCanarySending(int section, bool sending);
    SagaReviewRowsModel* rowsOf(int section) const;
    // The section's ready rows and the count a canary release sends (at most 5).
    int readyCount(int section) const;
    int canaryCount(int section) const;
    QString canaryNoun(int section) const;
    // The model of the row with this post id, whichever section holds it.
    SagaReviewRowsModel* rowsHolding(const QString& postId) const;
    quint64 rowsMade() const;

    static QString channelLabel(const QString& channel);
    // The script as rich text: every "{{ name }}" in the accent colour at weight 600.
    static QString highlightedScript(const QString& script, const QString& accent);
    static QVariantList flowLines(const Json& flow);
    static QVariantList briefBlocks(const Json& brief);

private:
    struct Item {
        QString channel;
        SagaReviewHeader header;
        int count = 0;
        int flagged = 0;
        int ready = 0;
        bool canarySending = false;
        SagaReviewRowsModel* rows = nullptr;
    };
    QVariant roleValue(const Item& item, int role) const;

    QList<Item> m_items;
    quint64 m_rowsMadeGone = 0;
};
