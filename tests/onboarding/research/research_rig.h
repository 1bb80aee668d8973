#pragma once

// The research page's controller over its own root and loopback server: the research routes in
// the router, a fake clock for the poll, retry and hook timers, and the frame scheduler the test
// drives. Each piece's generate request answers as the test scripted it.

#include "onboarding/onboarding_rig.h"

#include "support/settle.h"

#include "features/onboarding/research/onboarding_research_controller.h"
#include "utils/json.h"

#include <QTest>

using Research = OnboardingResearchController;

inline const char* const kStateResearch =
    R"({"currentSubstep":{"moduleId":"research","substepId":"research","kind":"research","config":%1},)"
    R"("progress":{"completed":3,"total":9},"researchStatuses":%2})";

struct ResearchRig : PagesRig {
    std::unique_ptr<Research> page;

    ResearchRig()
        : PagesRig("/onboarding/research")
    {
        router = plainPagesRouter(env.services(), "/onboarding/research",
                                  {"/onboarding/research", "/onboarding/research/interview", "/onboarding/walker"});
        serve("GET", "/onboarding/identity-hint", 404, "{}");
        serve("POST", "/onboarding/substep/footprint/locations/commit", 200, "{}");
        serve("POST", "/onboarding/substep/competitors/confirm/commit", 200, R"({"outcomes":[]})");
        serve("POST", "/onboarding/walker/back", 200, R"({"ok":true})");
    }
    // The listed pieces, by id and title.
    void pieces(const QStringList& ids)
    {
        nlohmann::ordered_json list = nlohmann::ordered_json::array();
        for (const QString& id : ids) list.push_back({{"id", id.toStdString()}, {"title", ("Title " + id).toStdString()}});
        server().route("GET", "/onboarding/config/substeps/research",
                       loopback::Reply::json(200, QByteArray::fromStdString(nlohmann::ordered_json{{"substeps", list}}.dump())));
    }
    void state(const char* config = "{}", const char* statuses = "{}")
    {
        server().route("GET", "/onboarding/state",
                       loopback::Reply::json(200, QString::fromUtf8(kStateResearch).arg(QString::fromUtf8(config), QString::fromUtf8(statuses)).toUtf8()));
    }
    static QString path(const QString& id, const char* action)
    {
        return QStringLiteral("/onboarding/substep/research/") + id + QLatin1Char('/') + QLatin1String(action);
    }
    void generate(const QString& id, loopback::Reply reply) { server().route("POST", path(id, "generate"), std::move(reply)); }
    void generate(const QString& id, int status, const char* body) { generate(id, loopback::Reply::json(status, body)); }
    void thenGenerate(const QString& id, int status, const char* body)
    {
        server().enqueue("POST", path(id, "generate"), loopback::Reply::json(status, body));
    }
    int asks(const QString& id) const { return const_cast<ResearchRig*>(this)->server().count("POST", path(id, "generate")); }
    void commitsAnswer(const QString& id, int status = 200) { server().route("POST", path(id, "commit"), loopback::Reply::json(status, "{}")); }

    Research& open()
    {
        page = std::make_unique<Research>(env.services());
        page->start();
        if (!QTest::qWaitFor([this] { return page->view() != Research::View::Loading; }, 10000)) qWarning("the page stayed loading");
        return *page;
    }
    // One piece "a" that is ready at once (and commits) over the given configuration.
    Research& openOnePiece(const char* config)
    {
        pieces({"a"});
        state(config);
        generate("a", 200, R"({"candidates":[{"id":"a","label":"Warm"}],"source":"research"})");
        commitsAnswer("a");
        Research& opened = open();
        if (!waitLoad("a", ResearchPiece::Load::Ready)) qWarning("the piece never became ready");
        return opened;
    }
    // The row of a piece, or an empty one.
    ResearchPieceRow row(const QString& id) const
    {
        const ResearchPieceRow* r = page->pieces()->find(id);
        return r ? *r : ResearchPieceRow{};
    }
    QVariant role(const QString& id, int role) const
    {
        const int at = page->pieces()->indexOf(id);
        return page->pieces()->data(page->pieces()->index(at), role);
    }
    QString text(const QString& id) const { return role(id, ResearchPieceModel::TextRole).toString(); }
    ResearchPiece::State pieceState(const QString& id) const { return row(id).pieceState(); }
    bool waitLoad(const QString& id, ResearchPiece::Load load)
    {
        return QTest::qWaitFor([&] { return row(id).hasState && row(id).load == load; }, 10000);
    }
    bool waitAsks(const QString& id, int n)
    {
        return QTest::qWaitFor([&] { return asks(id) >= n; }, 10000);
    }
    // Moves the fake clock on and lets what it woke finish its requests.
    void advance(int ms)
    {
        env.clock().advance(std::chrono::milliseconds(ms));
        (void)settle();
    }
    // The compact bodies of every request to the path, in order.
    QStringList bodies(const char* method, const QString& p) { return sentBodies(server(), method, p); }
};
