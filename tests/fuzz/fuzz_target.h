#pragma once

// One fuzz target: a function that takes any bytes and must neither crash, hang, leak nor meet
// undefined behaviour. Built two ways from the same file: under libFuzzer (scripts/fuzz, clang,
// one executable per target) the function is the fuzzer's entry; in the ordinary test build it
// joins the table that fuzz_corpus replays over the checked-in corpora.
//
//     MORVANE_FUZZ_TARGET(csv_buffer) { ... use data and size ...; return 0; }

#include <cstddef>
#include <cstdint>

namespace fuzz {
using Entry = int (*)(const std::uint8_t* data, std::size_t size);
// Adds a target to the replay table (a no-op in a libFuzzer build, which has one target).
bool add(const char* name, Entry entry);
} // namespace fuzz

#ifdef MORVANE_FUZZ_LIBFUZZER
#define MORVANE_FUZZ_TARGET(name)                                                                          \
    static int morvaneFuzz_##name(const std::uint8_t* data, std::size_t size);                             \
    extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)                     \
    {                                                                                                      \
        return morvaneFuzz_##name(data, size);                                                             \
    }                                                                                                      \
    static int morvaneFuzz_##name(const std::uint8_t* data, std::size_t size)
#else
#define MORVANE_FUZZ_TARGET(name)                                                                          \
    static int morvaneFuzz_##name(const std::uint8_t* data, std::size_t size);                             \
    [[maybe_unused]] static const bool morvaneFuzzAdded_##name = fuzz::add(#name, &morvaneFuzz_##name);    \
    static int morvaneFuzz_##name(const std::uint8_t* data, std::size_t size)
#endif

namespace fuzz {
// Takes bytes off the front of the input as it is consumed: the split points of a stream, a
// cell to edit, the rest as the document.
class Input {
public:
    Input(const std::uint8_t* data, std::size_t size)
        : m_data(data)
        , m_size(size)
    {
    }
    // One byte (0 when the input has run out).
    std::uint8_t byte()
    {
        if (m_size == 0) return 0;
        --m_size;
        return *m_data++;
    }
    const char* rest() const { return reinterpret_cast<const char*>(m_data); }
    std::size_t restSize() const { return m_size; }

private:
    const std::uint8_t* m_data;
    std::size_t m_size;
};
} // namespace fuzz
