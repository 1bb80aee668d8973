#pragma once
// A page's read of one record by id, for a page that must tell a missing record from one it
// could not read, so that it never offers to overwrite or delete what it did not see. notFound:
// the server said there is none (a 404; each reader names the success replies that count too).
// failed: anything else that gives no record (another status, a refused or timed-out request, a
// reply or a record that cannot be read). A failed read never reads as missing.

#include <optional>

namespace record_fetch {
enum class ReadOutcome { found, notFound, failed };
template<typename T>
struct Read {
    ReadOutcome outcome = ReadOutcome::failed;
    std::optional<T> record; // set for found
};
} // namespace record_fetch
