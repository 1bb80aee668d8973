#pragma once

// The examples of the cloud-cost and Jira wizards: each one constant, read by the hint and by
// the sentence that repeats it.

#include <QString>

namespace wizard_texts {
namespace aws {
inline const QString keyIdHint = QStringLiteral("AKIA...");
inline const QString defaultRegion = QStringLiteral("ap-south-1");
} // namespace aws
namespace gcp {
inline const QString exampleTable = QStringLiteral("my-project.billing_export.gcp_billing_export_v1_012345_6789AB_CDEF01");
} // namespace gcp
namespace jira {
inline const QString tokenPage = QStringLiteral("https://id.atlassian.com/manage-profile/security/api-tokens");
inline const QString exampleSite = QStringLiteral("acme.atlassian.net");
inline const QString exampleEmail = QStringLiteral("you@acme.com");
} // namespace jira
} // namespace wizard_texts
