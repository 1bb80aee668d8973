/*
 * Puts a run of twelve bullets, whatever the token's length, before its last characters:
 * "abcdefgh" ends in "efgh", while "abcd" adds nothing.
 */
#include "utils/secret_mask.h"

namespace secret_mask {

QString maskedToken(const QString& token)
{
    if (token.isEmpty()) return {};
    const QString bullets(12, QChar(0x2022));
    return token.size() > 4 ? bullets + token.right(4) : bullets;
}

} // namespace secret_mask
