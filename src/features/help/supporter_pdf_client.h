#pragma once

// The supporter invite PDF: the server builds it and answers with a signed address to fetch it
// from. Called over the shared HTTP client, so the usual headers go with the request.

#include <QCoroTask>
#include <QString>

class DioClient;

class SupporterPdfClient {
public:
    // POST "/supporters/onboarding-pdf" with no body: the reply's "data"."signedUrl", an empty
    // text when it is missing. Throws on a failed request, a "data" that is not a map or a
    // "signedUrl" that is not text.
    static QCoro::Task<QString> signedUrl(DioClient& http);
};
