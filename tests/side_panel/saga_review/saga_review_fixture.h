/*
 * Builds the JSON replies a review is loaded from and serves them to a real SagaReviewGridArtifact
 * over a loopback server. Row specs become rows, rows become sections, and replyOf wraps the
 * sections in the envelope with the saga's status and counts. Rig then routes such a reply and
 * makes the artifact against it. A reply has to be served before open(), because the artifact asks
 * for it while being constructed.
 */
#pragma once

// Review replies for the saga tests: rows written as "postId:status[:flagged]", one section per
// channel given.

#include "support/feature_rig.h"
#include "support/settle.h"
#include "support/signed_in_client.h"
#include "support/test_env.h"

#include "features/side_panel/controller/artifact_panel_controller.h"
#include "features/side_panel/saga_review/saga_review_artifact.h"
#include "features/side_panel/side_panel_feature.h"
#include "widgets/app/app_root_bridge.h"
#include "utils/json.h"

#include <QStringList>

#include <memory>

namespace saga_fixture {

// The id holds a space, and both the path constant and sagaPath spell it out again unescaped, so
// the three must change together.
inline const QString kSaga = QStringLiteral("saga 1");
inline const QString kReviewPath = QStringLiteral("/broadcast/saga/saga 1/review");
inline QString sagaPath(const QString& rest) { return QStringLiteral("/broadcast/saga/saga 1") + rest; }

// "p1" alone gives a PENDING row, and "f1:PENDING:flagged" adds one LEN flag. Every row has a null
// city beside its first name, which gives tests a variable without a value.
inline Json rowOf(const QString& spec)
{
    const QStringList parts = spec.split(QLatin1Char(':'));
    Json row{{"postId", json::toStd(parts[0])}, {"status", json::toStd(parts.value(1, QStringLiteral("PENDING")))},
             {"target", {{"name", "Ana"}}}, {"content", {{"text", "Hello there"}}},
             {"variables", {{"first_name", "Ana"}, {"city", nullptr}}}};
    if (parts.value(2) == QLatin1String("flagged")) row["flags"] = Json::array({{{"code", "LEN"}, {"message", "Too long"}}});
    return row;
}

inline Json sectionOf(const QString& channel, const QStringList& rows, Json header = Json::object())
{
    Json list = Json::array();
    for (const QString& spec : rows) list.push_back(rowOf(spec));
    return Json{{"channel", json::toStd(channel)}, {"mode", "auto"}, {"header", std::move(header)}, {"rows", std::move(list)}};
}

// The total is the caller's number and is not counted from the sections, so the two must be kept
// in step.
inline QByteArray replyOf(const QString& sagaStatus, Json sections, int total, int released = 0)
{
    const Json body{{"status", "success"},
                    {"data",
                     {{"saga", {{"id", json::toStd(kSaga)}, {"status", json::toStd(sagaStatus)}, {"totalPosts", total}, {"releasedCount", released}}},
                      {"sections", std::move(sections)}}}};
    return QByteArray::fromStdString(body.dump());
}

// One e-mail section.
inline QByteArray review(const QString& sagaStatus, const QStringList& rows, int released = 0)
{
    return replyOf(sagaStatus, Json::array({sectionOf(QStringLiteral("email"), rows)}), int(rows.size()), released);
}

// The side panel over its rig, signed in.
struct Rig {
    Rig() { startSignedInClient(env); }
    // The root's panel, as the feature installs it.
    ArtifactPanelController* panel() { return qobject_cast<ArtifactPanelController*>(AppRootBridge::of(feature.core()).artifactPanel()); }
    void serve(const QByteArray& reply) { env.server().route(QStringLiteral("GET"), kReviewPath, loopback::Reply::json(200, reply)); }
    void accept(const QString& method, const QString& rest, int status = 200)
    {
        env.server().route(method, sagaPath(rest), loopback::Reply::json(status, R"({"status":"success"})"));
    }
    // Made once the first reply is in place: it loads as it is made.
    SagaReviewGridArtifact& open()
    {
        // A second call destroys the earlier artifact, so references from the first no longer
        // hold.
        artifact = std::make_unique<SagaReviewGridArtifact>(env.clock(), env.services().http(), kSaga, QStringLiteral("int-1"));
        return *artifact;
    }
    SagaReviewGridArtifact& opened(const QByteArray& reply)
    {
        serve(reply);
        return open();
    }
    int fetches() { return env.server().count(QStringLiteral("GET"), kReviewPath); }
    // Order matters: env refers into feature, and the artifact, built from env's clock and HTTP
    // client, comes last so that it is destroyed first.
    FeatureRig<SidePanelFeature> feature;
    TestEnv& env = feature.env();
    std::unique_ptr<SagaReviewGridArtifact> artifact;
};

} // namespace saga_fixture
