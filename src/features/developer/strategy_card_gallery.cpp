#include "features/developer/strategy_card_gallery.h"

#include "utils/async.h"
#include "utils/clock.h"
#include "utils/json.h"
#include "features/chat_cards/cards/strategy_draft_rules.h"

#include <QFile>
#include <QPointer>

QList<StrategyGalleryFixture> readStrategyGalleryFixtures(const QByteArray& json)
{
    QList<StrategyGalleryFixture> out;
    const std::optional<Json> list = json::parse(json);
    if (!list || !list->is_array()) return out;
    for (const Json& entry : *list) {
        if (!entry.is_object()) continue;
        const auto payload = entry.find("payload");
        if (payload == entry.end()) continue;
        std::optional<StrategyDraftPayloadV1> draft;
        try {
            draft = StrategyDraftPayloadV1::fromJson(*payload);
        } catch (const std::exception&) {
            draft.reset();
        }
        if (!draft) continue;
        const auto label = entry.find("label");
        const auto notes = entry.find("notes");
        StrategyGalleryFixture fixture;
        fixture.label = label != entry.end() && label->is_string() ? QString::fromStdString(label->get<std::string>()) : QString();
        fixture.notes = notes != entry.end() && notes->is_string() ? QString::fromStdString(notes->get<std::string>()) : QString();
        fixture.payload = std::move(*draft);
        out << std::move(fixture);
    }
    return out;
}

const QList<StrategyGalleryFixture>& strategyGalleryFixtures()
{
    static const QList<StrategyGalleryFixture> fixtures = [] {
        QFile file(QStringLiteral(":/developer/strategy_gallery_fixtures.json"));
        if (!file.open(QIODevice::ReadOnly)) return QList<StrategyGalleryFixture>();
        return readStrategyGalleryFixtures(file.readAll());
    }();
    return fixtures;
}

StrategyCardGalleryController::StrategyCardGalleryController(Clock& clock, QList<StrategyGalleryFixture> fixtures, QObject* parent)
    : QObject(parent)
    , m_clock(clock)
    , m_fixtures(std::move(fixtures))
{
    rebuildCard();
}

QStringList StrategyCardGalleryController::labels() const
{
    QStringList out;
    for (const StrategyGalleryFixture& fixture : m_fixtures) out << fixture.label;
    return out;
}

QString StrategyCardGalleryController::notes() const
{
    return m_selected < m_fixtures.size() ? m_fixtures.at(m_selected).notes : QString();
}

void StrategyCardGalleryController::rebuildCard()
{
    m_card = m_selected < m_fixtures.size() ? strategy_draft::ratificationView(m_fixtures.at(m_selected).payload) : QVariantMap();
}

void StrategyCardGalleryController::select(int index)
{
    if (index < 0 || index >= m_fixtures.size() || index == m_selected) return;
    m_selected = index;
    rebuildCard();
    Q_EMIT selectionChanged();
    if (!m_expanded.isEmpty()) {
        m_expanded.clear();
        Q_EMIT expandedChanged();
    }
}

QVariantList StrategyCardGalleryController::expandedBullets() const
{
    QVariantList out;
    for (int index : m_expanded) out << index;
    return out;
}

void StrategyCardGalleryController::toggleBullet(int index)
{
    if (!m_expanded.removeOne(index)) m_expanded << index;
    Q_EMIT expandedChanged();
}

void StrategyCardGalleryController::lockIn() { show(QString::fromLatin1(kLockInMessage)); }

void StrategyCardGalleryController::tweak() { show(QString::fromLatin1(kTweakMessage)); }

void StrategyCardGalleryController::show(const QString& message)
{
    m_message = message;
    m_messageShown = true;
    Q_EMIT messageChanged();
    detach(hideLater(++m_messageGeneration), QStringLiteral("StrategyCardGallery message"));
}

QCoro::Task<void> StrategyCardGalleryController::hideLater(quint64 generation)
{
    const QPointer<StrategyCardGalleryController> self(this);
    Clock& clock = m_clock;
    co_await clock.delay(std::chrono::milliseconds(kMessageMs), self.data());
    // A newer message keeps its own second.
    if (!self || generation != self->m_messageGeneration) co_return;
    self->m_messageShown = false;
    Q_EMIT self->messageChanged();
}
