#pragma once

// The research page's pieces, one row per listed research substep, in the server's order. A row
// holds the piece's state as the page last set it (its load state, its text holder, the result,
// the failure message and the text it was filled with) and the page's flags for it (approved,
// skipped, retries, locked). The page replaces a piece's state as a whole; the model then tells
// the view about that row alone.
//
// Each piece's text lives in a SectionTextHolder that the view edits in place. The model follows
// the holder of every row (a typed character changes whether "Looks right" shows), and moves to
// a new holder when the row gets one; it owns the holders and releases each once: the ones a
// change replaces when the change is made, the rest in row order by releaseHolders() or when
// the model goes.

#include "features/onboarding/research/research_page_rules.h"
#include "features/onboarding/walker/walker_records.h"

#include <QAbstractListModel>
#include <QPointer>
#include <QtQml/qqmlregistration.h>

#include <functional>
#include <optional>

// One editable text of the research page: a piece's lines, the free text, a location's name.
class SectionTextHolder : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the research page")
    Q_PROPERTY(QString text READ text WRITE setText NOTIFY textChanged)
public:
    explicit SectionTextHolder(QString text = {}, QObject* parent = nullptr)
        : QObject(parent)
        , m_text(std::move(text))
    {
    }
    QString text() const { return m_text; }
    void setText(const QString& text)
    {
        if (text == m_text) return;
        m_text = text;
        Q_EMIT textChanged();
    }
Q_SIGNALS:
    void textChanged();

private:
    QString m_text;
};

struct ResearchPieceRow {
    ResearchSubstepEntry entry;
    // Whether the piece has a state at all (false only between a listing and its first state).
    bool hasState = false;
    ResearchPiece::Load load = ResearchPiece::Load::Loading;
    SectionTextHolder* holder = nullptr;
    std::optional<SubstepGenerateResult> result;
    QString message;
    std::optional<QString> generatedText;
    bool approved = false;
    bool skipped = false;
    bool retrying = false;
    int retries = 0;
    ResearchPiece::Locked locked = ResearchPiece::Locked::None;

    ResearchPiece::State pieceState() const { return research_page::pieceStateOf(load, result); }
    bool mayRetry() const { return retries < 2 && !retrying; }
    // Ready with a generated text that the holder's text still equals exactly.
    bool looksRightShown() const;
};

class ResearchPieceModel : public QAbstractListModel {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the research page")
    Q_PROPERTY(int count READ count NOTIFY countChanged)
public:
    enum Role {
        IdRole = Qt::UserRole + 1,
        TitleRole,
        DescriptionRole,
        LoadRole,
        PieceStateRole,
        StateLabelRole,
        StateToneRole,
        ExplanationRole,
        MessageRole,
        HolderRole,
        TextRole,
        GeneratedTextRole,
        LooksRightRole,
        NeedsChoiceRole,
        ApprovedRole,
        SkippedRole,
        MayRetryRole,
        LockedRole,
        LockedLabelRole,
    };
    Q_ENUM(Role)

    explicit ResearchPieceModel(QObject* parent = nullptr);
    ~ResearchPieceModel() override;

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;
    int count() const { return int(m_rows.size()); }

    const QList<ResearchPieceRow>& rows() const { return m_rows; }
    // The row of the piece, or null.
    const ResearchPieceRow* find(const QString& id) const;
    int indexOf(const QString& id) const;

    // Every row at once. Holders that the new rows no longer hold are released; the new rows'
    // holders become the model's.
    void replaceAll(QList<ResearchPieceRow> rows);
    // Changes one row through `edit` and tells the view about that row alone; a holder the edit
    // replaced is released. False when the piece is not listed.
    bool update(const QString& id, const std::function<void(ResearchPieceRow&)>& edit);
    // Releases every holder, in row order; the rows keep no holder.
    void releaseHolders();

    static QString lockedLabel(ResearchPiece::Locked locked);

Q_SIGNALS:
    void countChanged();
    // A holder's text changed (the row's data changed too).
    void textEdited(const QString& id);

private:
    void follow(SectionTextHolder* holder);
    void onHolderText();

    QList<ResearchPieceRow> m_rows;
    bool m_inUpdate = false;
};
