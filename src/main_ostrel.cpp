#include "app_main.h"

#include "config/env_config.h"

#ifdef Q_OS_LINUX
#include <link.h>
#include <sys/mman.h>
#include <unistd.h>

// The ends of the functions and of the read-only data a start runs, which the link's order
// files put last (cmake/startup_functions.txt and cmake/startup_data.txt; scripts/startup_functions
// keeps them there): the start's part of each segment lies between the segment's start and these.
extern "C" __attribute__((noinline, used)) void morvane_startup_text_end() { asm volatile(""); }
extern "C" __attribute__((used)) const char morvane_startup_data_end[] = "end";

namespace {
// The client's binary is read a page at a time, from before its own initialisers run: by default
// the kernel reads 128 KiB around each page a start touches and maps what it read, and the start
// touches its few megabytes of the binary's 40 here and there. The whole read-around would stay
// resident for nothing. The start's own part at the front of the text and of the read-only data
// is asked for in one read ahead instead, which goes on while the start runs. Writable segments
// are left alone: what is written there is the process's own memory either way.
// Where it can (x86-64 Linux) it runs from the program's entry, before the C library's start
// code, and it lies with the initialisers (beside the writable data the loader has read by then),
// not in the text it asks for: the first touch of a page of that text before this has run reads
// the default read-ahead there (8 MB of text on a disk set to read that far ahead) in place of the
// start's part of it.
__attribute__((section(".text.startup"))) int readBinaryOnDemand(dl_phdr_info* info, size_t, void*)
{
    // The first object listed is the program itself.
    const uintptr_t page = uintptr_t(sysconf(_SC_PAGESIZE));
    const auto textEnd = reinterpret_cast<uintptr_t>(&morvane_startup_text_end);
    const auto dataEnd = reinterpret_cast<uintptr_t>(&morvane_startup_data_end);
    for (int i = 0; i < info->dlpi_phnum; ++i) {
        const ElfW(Phdr)& segment = info->dlpi_phdr[i];
        if (segment.p_type != PT_LOAD || (segment.p_flags & PF_W)) continue;
        const uintptr_t start = (info->dlpi_addr + segment.p_vaddr) & ~(page - 1);
        const uintptr_t end = info->dlpi_addr + segment.p_vaddr + segment.p_memsz;
        madvise(reinterpret_cast<void*>(start), end - start, MADV_RANDOM);
        for (const uintptr_t startEnd : {textEnd, dataEnd}) {
            if (startEnd > start && startEnd < end)
                madvise(reinterpret_cast<void*>(start), startEnd - start, MADV_WILLNEED);
        }
    }
    return 1;
}

} // namespace

#ifdef MORVANE_EARLY_ENTRY
extern "C" __attribute__((section(".text.startup"), used)) void morvane_read_binary_as_the_start_needs()
#else
__attribute__((constructor(101))) static void morvane_read_binary_as_the_start_needs()
#endif
{
    dl_iterate_phdr(&readBinaryOnDemand, nullptr);
}

#ifdef MORVANE_EARLY_ENTRY
// The program's entry (the link names it): the loader and the C library are ready, the C library's
// own start code (in the text) not yet touched. The stack and the loader's exit hook in rdx are
// handed on to it unchanged.
asm(R"(
    .section .text.startup,"ax",@progbits
    .globl morvane_entry
    .type morvane_entry, @function
morvane_entry:
    pushq %rdx
    subq $8, %rsp
    call morvane_read_binary_as_the_start_needs
    addq $8, %rsp
    popq %rdx
    jmp _start
    .size morvane_entry, .-morvane_entry
    .text
)");
#endif
#endif

int main(int argc, char** argv)
{
    // The brand is fixed before anything else runs: it goes out with every request.
    BrandConfig::initialize(QStringLiteral(MORVANE_BRAND));
    return morvaneMain(argc, argv);
}
