/*
 * Holds the research pieces as list rows and keeps the view in step with two kinds of change:
 * edits the page makes through update() or replaceAll(), and typing that arrives from a row's text
 * holder. Both paths end in dataChanged or a model reset, but typing alone also emits textEdited.
 * A flag set during update() keeps the two apart. Holders become children of the model when they
 * are followed, and replaced ones are disconnected first and deleted only after the view has been
 * told.
 */
#include "features/onboarding/research/research_piece_model.h"

#include <QSet>

using ResearchPiece::Load;
using ResearchPiece::Locked;

bool ResearchPieceRow::looksRightShown() const
{
    // The tests run left to right, so the optional and the holder are checked before they are
    // read. The comparison is exact: one added space turns this off, and removing it turns it on
    // again.
    return hasState && load == Load::Ready && generatedText && holder && holder->text() == *generatedText;
}

ResearchPieceModel::ResearchPieceModel(QObject* parent)
    : QAbstractListModel(parent)
{
}

ResearchPieceModel::~ResearchPieceModel() { releaseHolders(); }

int ResearchPieceModel::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : int(m_rows.size()); }

QString ResearchPieceModel::lockedLabel(Locked locked)
{
    switch (locked) {
    case Locked::Skipped:
        return QStringLiteral("Skipped");
    case Locked::Answered:
        return QStringLiteral("Answered");
    case Locked::Done:
        return QStringLiteral("Done");
    case Locked::None:
        break;
    }
    return {};
}

QVariant ResearchPieceModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() >= m_rows.size()) return {};
    const ResearchPieceRow& row = m_rows.at(index.row());
    // Worked out on each read from the load state and the result, so the label, tone, explanation
    // and choice roles cannot disagree with each other.
    const ResearchPiece::State state = row.pieceState();
    switch (role) {
    case IdRole:
        return row.entry.id;
    case TitleRole:
        return row.entry.title;
    case DescriptionRole:
        return row.entry.description.value_or(QString());
    case LoadRole:
        return int(row.load);
    case PieceStateRole:
        return int(state);
    case StateLabelRole:
        return research_page::pieceCopy(state).label;
    case StateToneRole:
        return research_page::pieceCopy(state).tone;
    case ExplanationRole:
        return research_page::pieceCopy(state).explanation;
    case MessageRole:
        return row.message;
    case HolderRole:
        return QVariant::fromValue(static_cast<QObject*>(row.holder));
    case TextRole:
        return row.holder ? row.holder->text() : QString();
    case GeneratedTextRole:
        return row.generatedText.value_or(QString());
    case LooksRightRole:
        return row.looksRightShown();
    case NeedsChoiceRole:
        return research_page::needsChoice(state);
    case ApprovedRole:
        return row.approved;
    case SkippedRole:
        return row.skipped;
    case MayRetryRole:
        return row.mayRetry();
    case LockedRole:
        return int(row.locked);
    case LockedLabelRole:
        return lockedLabel(row.locked);
    default:
        return {};
    }
}

QHash<int, QByteArray> ResearchPieceModel::roleNames() const
{
    return {{IdRole, "pieceId"},
            {TitleRole, "title"},
            {DescriptionRole, "description"},
            {LoadRole, "load"},
            {PieceStateRole, "pieceState"},
            {StateLabelRole, "stateLabel"},
            {StateToneRole, "stateTone"},
            {ExplanationRole, "explanation"},
            {MessageRole, "message"},
            {HolderRole, "holder"},
            {TextRole, "text"},
            {GeneratedTextRole, "generatedText"},
            {LooksRightRole, "looksRight"},
            {NeedsChoiceRole, "needsChoice"},
            {ApprovedRole, "approved"},
            {SkippedRole, "skipped"},
            {MayRetryRole, "mayRetry"},
            {LockedRole, "locked"},
            {LockedLabelRole, "lockedLabel"}};
}

const ResearchPieceRow* ResearchPieceModel::find(const QString& id) const
{
    const int at = indexOf(id);
    // Points into m_rows, so it must not be kept across replaceAll() or any other change to the
    // list.
    return at < 0 ? nullptr : &m_rows.at(at);
}

int ResearchPieceModel::indexOf(const QString& id) const
{
    for (int i = 0; i < m_rows.size(); ++i)
        if (m_rows.at(i).entry.id == id) return i;
    return -1;
}

void ResearchPieceModel::follow(SectionTextHolder* holder)
{
    if (!holder) return;
    holder->setParent(this);
    // replaceAll() calls this again for holders that stay, and the unique connection keeps one
    // edit from being reported twice. Qt supports that check for member functions but not for
    // lambdas, which is why the slot finds its holder through sender().
    connect(holder, &SectionTextHolder::textChanged, this, &ResearchPieceModel::onHolderText, Qt::UniqueConnection);
}

void ResearchPieceModel::onHolderText()
{
    // A text set inside update() is told with the update's own change.
    if (m_inUpdate) return;
    // sender() is set only while a signal is being delivered, so this slot must be reached through
    // textChanged and not called directly.
    auto* holder = qobject_cast<SectionTextHolder*>(sender());
    for (int i = 0; i < m_rows.size(); ++i) {
        if (m_rows.at(i).holder != holder) continue;
        const QModelIndex at = index(i);
        Q_EMIT dataChanged(at, at, {TextRole, LooksRightRole});
        Q_EMIT textEdited(m_rows.at(i).entry.id);
        return;
    }
}

void ResearchPieceModel::replaceAll(QList<ResearchPieceRow> rows)
{
    // Holders are compared by pointer, so a new row may carry over an old one. With A, B and C
    // before and A and C after, only B is dropped. The comparison has to come before the move
    // below overwrites the old rows.
    QSet<SectionTextHolder*> kept;
    for (const ResearchPieceRow& row : rows) kept.insert(row.holder);
    QList<SectionTextHolder*> dropped;
    for (const ResearchPieceRow& row : std::as_const(m_rows))
        if (row.holder && !kept.contains(row.holder)) dropped << row.holder;
    const bool countChanges = rows.size() != m_rows.size();
    beginResetModel();
    m_rows = std::move(rows);
    for (const ResearchPieceRow& row : std::as_const(m_rows)) follow(row.holder);
    endResetModel();
    // After the reset: the view no longer shows them.
    for (SectionTextHolder* holder : dropped) {
        disconnect(holder, nullptr, this, nullptr);
        holder->deleteLater();
    }
    if (countChanges) Q_EMIT countChanged();
}

bool ResearchPieceModel::update(const QString& id, const std::function<void(ResearchPieceRow&)>& edit)
{
    const int at = indexOf(id);
    if (at < 0) return false;
    SectionTextHolder* before = m_rows.at(at).holder;
    // Silences onHolderText() while the edit sets texts, so the page's own changes do not come
    // back as textEdited. The edit works on a reference into m_rows: it must not add or remove
    // rows, call update() itself, or delete the old holder, which is still used below.
    m_inUpdate = true;
    edit(m_rows[at]);
    m_inUpdate = false;
    SectionTextHolder* after = m_rows.at(at).holder;
    if (after != before) {
        follow(after);
        if (before) disconnect(before, nullptr, this, nullptr);
    }
    const QModelIndex changed = index(at);
    // Without a role list, Qt treats every role of the row as changed, which suits an edit that
    // may touch any field.
    Q_EMIT dataChanged(changed, changed);
    // Comes after dataChanged so the view can move to the new holder while the old one still
    // exists.
    if (before && after != before) before->deleteLater();
    return true;
}

void ResearchPieceModel::releaseHolders()
{
    for (ResearchPieceRow& row : m_rows) {
        if (!row.holder) continue;
        SectionTextHolder* holder = row.holder;
        // Cleared before the delete, so anything that reads the row while the holder is being
        // destroyed finds null instead of a dangling pointer. The view is not told here.
        row.holder = nullptr;
        disconnect(holder, nullptr, this, nullptr);
        delete holder;
    }
}
