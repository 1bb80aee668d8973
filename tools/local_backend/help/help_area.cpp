// The supporter invite PDF of the help hub: POST "/supporters/onboarding-pdf" answers
// {"data":{"signedUrl": ...}} with a loopback address of a small one-page PDF that this backend
// serves itself. With LOCAL_BACKEND_EMPTY_INVITE_PDF=1 in its environment the address is an
// empty text, so the client's "could not build" path can be tried by hand.

#include "backend_area.h"
#include "served_file.h"

namespace {

QByteArray helpInvitePdfBytes()
{
    // A minimal valid PDF: one page with one line of text.
    const QByteArray stream = "BT /F1 24 Tf 72 720 Td (Join me as a supporter) Tj ET";
    QList<QByteArray> objects = {
        "<< /Type /Catalog /Pages 2 0 R >>",
        "<< /Type /Pages /Kids [3 0 R] /Count 1 >>",
        "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 612 792] /Contents 4 0 R /Resources << /Font << /F1 5 0 R >> >> >>",
        "<< /Length " + QByteArray::number(stream.size()) + " >>\nstream\n" + stream + "\nendstream",
        "<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica >>",
    };
    QByteArray pdf = "%PDF-1.4\n";
    QList<qsizetype> offsets;
    for (int i = 0; i < objects.size(); ++i) {
        offsets << pdf.size();
        pdf += QByteArray::number(i + 1) + " 0 obj\n" + objects.at(i) + "\nendobj\n";
    }
    const qsizetype xref = pdf.size();
    pdf += "xref\n0 " + QByteArray::number(objects.size() + 1) + "\n0000000000 65535 f \n";
    for (const qsizetype offset : offsets) pdf += QByteArray::number(offset).rightJustified(10, '0') + " 00000 n \n";
    pdf += "trailer\n<< /Size " + QByteArray::number(objects.size() + 1) + " /Root 1 0 R >>\nstartxref\n" + QByteArray::number(xref)
        + "\n%%EOF\n";
    return pdf;
}

void buildHelpArea(BackendArea& area)
{
    area.post("/supporters/onboarding-pdf", [](const BackendArea::Call& call) {
        const bool empty = qEnvironmentVariable("LOCAL_BACKEND_EMPTY_INVITE_PDF") == QLatin1String("1");
        // The address is on the host the request was sent to, so it opens wherever the client runs.
        const QString host = call.request.header(QStringLiteral("Host"));
        const QString origin = host.isEmpty() ? call.backend.origin(QStringLiteral("api")) : QStringLiteral("http://") + host;
        const QString url = empty ? QString() : origin + QStringLiteral("/local-pdf/invite.pdf");
        return BackendArea::json(BackendArea::Json{{"data", BackendArea::Json{{"signedUrl", url.toStdString()}}}});
    });
    area.get("/local-pdf/invite.pdf", [](const BackendArea::Call& call) {
        return local_files::servedFile(call.request, helpInvitePdfBytes(), "application/pdf");
    });
}

} // namespace

LOCAL_BACKEND_AREA(help, 120, buildHelpArea)
