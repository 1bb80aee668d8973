#pragma once

// What the subject and competitor tests share: the feature over its own core and loopback
// server, the "[SubjectRepository] " and "[CompetitorService] " lines the code logged, and a team
// context the test grants or refuses.

#include "support/feature_rig.h"
#include "support/json_literal.h"

#include "features/subjects/subjects_feature.h"

#include <QLoggingCategory>
#include <QObject>
#include <QStringList>

#include <functional>

struct SubjectsRig : FeatureRig<SubjectsFeature> {
    // The requests to paths starting with prefix, as "METHOD target".
    QStringList sent(const QString& prefix = QStringLiteral("/")) const
    {
        QStringList out;
        for (const loopback::Request& r : const_cast<SubjectsRig*>(this)->server().requests()) {
            if (r.path.startsWith(prefix)) out << r.method + u' ' + r.target;
        }
        return out;
    }
};

// The debug lines of the repositories from its making on; the previous handler again after it.
class SubjectLogLines {
public:
    SubjectLogLines()
    {
        s_lines = &m_lines;
        m_previous = qInstallMessageHandler(&SubjectLogLines::handle);
        s_previous = m_previous;
    }
    ~SubjectLogLines()
    {
        qInstallMessageHandler(m_previous);
        s_lines = nullptr;
    }
    SubjectLogLines(const SubjectLogLines&) = delete;
    SubjectLogLines& operator=(const SubjectLogLines&) = delete;
    const QStringList& lines() const { return m_lines; }

private:
    static void handle(QtMsgType type, const QMessageLogContext& context, const QString& message)
    {
        if (s_lines && (message.startsWith(u"[SubjectRepository]") || message.startsWith(u"[CompetitorService]"))) s_lines->append(message);
        if (s_previous) s_previous(type, context, message);
    }
    QStringList m_lines;
    QtMessageHandler m_previous = nullptr;
    static inline QStringList* s_lines = nullptr;
    static inline QtMessageHandler s_previous = nullptr;
};

// A team context whose grant the test changes.
class SubjectsTeamStub : public QObject {
    Q_OBJECT
public:
    bool granted = false;
    void grant(bool value)
    {
        granted = value;
        Q_EMIT changed();
    }
Q_SIGNALS:
    void changed();
};
