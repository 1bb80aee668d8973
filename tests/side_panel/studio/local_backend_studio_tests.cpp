/*
 * Takes one manuscript through the studio over HTTP, from the project lookup to a refused save.
 * The project supplies the document id, the studio controller opens it, and its scaffold does the
 * saving. The steps build on each other, since each save depends on the state that the step before
 * left on the backend.
 */
#include "studio_fixture.h"

#include "support/local_backend_rig.h"
#include "support/test_main.h"

#include "net/dio_client.h"
#include "services/projects/projects_service.h"

#include <QTest>

// The studio against the local backend: the project of the chat's studio link with its
// manuscript and context, the manuscript opened, saved in place, and refused as stale after
// another writer saved it.
class LocalBackendStudioTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void manuscriptOfTheProject()
    {
        StudioFixture f;
        LocalBackendRig backend;
        QVERIFY(backend.startSignedIn(*f.env, {QStringLiteral("api"), QStringLiteral("auth")}));

        const std::optional<Project> project = await(ProjectsService::getProject(f.env->services().http(), QStringLiteral("proj-lighthouse")));
        QVERIFY(project && project->hasManuscript);
        QCOMPARE(project->manuscriptFileUploadId.value_or(QString()), QStringLiteral("doc-plan"));
        const std::optional<ProjectContext> context = await(ProjectsService::getContext(f.env->services().http(), QStringLiteral("proj-lighthouse")));
        QVERIFY(context && context->summary && !context->summary->isEmpty());
        QCOMPARE(context->files.size(), 3);
        QCOMPARE(context->files.last().name, QStringLiteral("Unnamed file"));

        ManuscriptOpenPayload payload;
        payload.projectId = project->id;
        auto studio = f.studio(*project->manuscriptFileUploadId, payload);
        QTRY_COMPARE(studio->view(), StudioWorkspaceController::View::Workspace);
        QVERIFY(studio->manuscript());
        QCOMPARE(studio->title(), QStringLiteral("Launch plan.md"));
        // The lease token may arrive after the workspace is shown, so editing and saving wait for
        // it.
        QTRY_VERIFY(f.panel->content().editSession().leaseToken().has_value());
        studio->buffer()->textController()->setText(studio->buffer()->rawMarkdown() + QStringLiteral("\nOne more line.\n"));
        QVERIFY(await(studio->scaffold()->performSave()));
        QVERIFY(!studio->scaffold()->dirty());

        // Another writer saves first: the next save is stale and asks to reload.
        RequestOptions other = RequestOptions::post(DioClient::url(QStringLiteral("/documents/doc-plan/simulate-other-save")));
        // Sent outside the studio and after its own successful save, so the studio still works
        // from the version before this one.
        await(f.env->services().http().send(std::move(other)));
        studio->buffer()->textController()->setText(studio->buffer()->rawMarkdown() + QStringLiteral("\nAnd another.\n"));
        // The refused save returns false and raises a question instead of overwriting the other
        // writer's text.
        QVERIFY(!await(studio->scaffold()->performSave()));
        QCOMPARE(studio->scaffold()->question(), StudioScaffoldModel::Question::StaleDocument);
        // Answer 1 reloads the document, as the checks below show.
        studio->scaffold()->answerStale(1);
        QTRY_VERIFY(!studio->scaffold()->saving());
        QTRY_COMPARE(studio->view(), StudioWorkspaceController::View::Workspace);
        // The text ends with the other writer's line, so the reload replaced the buffer and the
        // unsaved "And another." is not at its end.
        QVERIFY(studio->buffer()->rawMarkdown().endsWith(QLatin1String("A line another writer added.\n")));
    }
};

MORVANE_TEST(LocalBackendStudioTest)
#include "local_backend_studio_tests.moc"
