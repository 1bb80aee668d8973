#pragma once

#include <QString>

// The address the server copies every ad-hoc mentions dossier to; the request page names it in
// its explanation and its success toast.
inline QString dossierCopyAddress() { return QStringLiteral("dossiers@trevik.app"); }
