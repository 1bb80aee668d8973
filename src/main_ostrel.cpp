#include "app_main.h"

#include "config/env_config.h"

#ifdef Q_OS_LINUX
#include <link.h>
#include <sys/mman.h>
#include <unistd.h>

namespace {
// The client's binary is read a page at a time, from before its own initialisers run: by default
// the kernel reads 128 KiB around each page a start touches and maps what it read, and the start
// touches its few megabytes of the binary's 40 here and there (the pages of the functions and data
// the start runs lie together at the front of the text and the read-only data; the rest is spread
// over them). The whole read-around would stay resident for nothing. Writable segments are left
// alone: what is written there is the process's own memory either way.
int readBinaryPageByPage(dl_phdr_info* info, size_t, void*)
{
    // The first object listed is the program itself.
    const long page = sysconf(_SC_PAGESIZE);
    for (int i = 0; i < info->dlpi_phnum; ++i) {
        const ElfW(Phdr)& segment = info->dlpi_phdr[i];
        if (segment.p_type != PT_LOAD || (segment.p_flags & PF_W)) continue;
        const uintptr_t start = (info->dlpi_addr + segment.p_vaddr) & ~uintptr_t(page - 1);
        const uintptr_t end = info->dlpi_addr + segment.p_vaddr + segment.p_memsz;
        madvise(reinterpret_cast<void*>(start), end - start, MADV_RANDOM);
    }
    return 1;
}

__attribute__((constructor(101))) void readBinaryOnDemand() { dl_iterate_phdr(&readBinaryPageByPage, nullptr); }
} // namespace
#endif

int main(int argc, char** argv)
{
    // The brand is fixed before anything else runs: it goes out with every request.
    BrandConfig::initialize(QStringLiteral(MORVANE_BRAND));
    return morvaneMain(argc, argv);
}
