#pragma once

#include <QString>

#include <stdexcept>

// A failure whose text is written for the user: a page shows userText() as it is. Services
// throw it (or a type derived from it) where they know what to tell the user; pages catch it
// by type instead of reading what(), which stays the developer's text for the log.
class UserFacingError : public std::runtime_error {
public:
    explicit UserFacingError(QString userText, const std::string& what = {})
        : std::runtime_error(what.empty() ? userText.toStdString() : what)
        , m_userText(std::move(userText))
    {
    }
    const QString& userText() const { return m_userText; }

private:
    QString m_userText;
};
