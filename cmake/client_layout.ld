/* The optimised client's file layout (lld; linked with the start's order list, which the top-level
   CMakeLists.txt puts together from cmake/startup_functions.txt and cmake/startup_data.txt).

   Before the client's entry has asked for its binary a page at a time (src/main_ostrel.cpp), the
   kernel and the loader touch the file's headers, the loader's tables and the writable segments
   (every relocation target, the initialisers' list, the bss's first page), and the kernel reads
   its default read-ahead (8 MB on a disk set to that) around each touch of a part not yet cached.
   With the usual layout those touches lie at both ends of the file, and the reads around them
   took in 24 MB: most of the read-only data and the end of the text, which the start never uses.
   Here the loader's tables, then the writable segments, then the text (the entry and the
   initialisers first, then the functions a start runs) lie at the front, so that one read covers
   all that is touched before the entry; the read-only data and the unwinding tables lie behind
   the text, read as the start needs them.
   - The loader's tables begin past the file's first 16 KB: the kernel reads the ELF header with a
     small read-ahead of its own, and the loader reading on into those pages made the kernel read
     a second 8 MB ahead of them.
   - Where the permissions change, the address moves on a page (the file's offset does not): the
     segments share no page of memory, so that making RELRO (one contiguous range) read-only
     leaves the writable data after it alone. */

SECTIONS
{
  . = SIZEOF_HEADERS;

  /* What the kernel and the loader read. */
  .interp : { *(.interp) }
  .note.gnu.property : { *(.note.gnu.property) }
  .note.gnu.build-id : { *(.note.gnu.build-id) }
  .note.ABI-tag : { *(.note.ABI-tag) }
  . = MAX(., 0x4000);
  .dynsym : { *(.dynsym) }
  .gnu.version : { *(.gnu.version) }
  .gnu.version_d : { *(.gnu.version_d) }
  .gnu.version_r : { *(.gnu.version_r) }
  .gnu.hash : { *(.gnu.hash) }
  .hash : { *(.hash) }
  .dynstr : { *(.dynstr) }
  .rela.dyn : { *(.rela.dyn) }
  .relr.dyn : { *(.relr.dyn) }
  .rela.plt : { *(.rela.plt) }

  /* Written by the loader: RELRO first, in one piece, then the rest of the writable data. */
  . = ALIGN(CONSTANT(MAXPAGESIZE)) + (. & (CONSTANT(MAXPAGESIZE) - 1));
  .tdata : { *(.tdata .tdata.*) }
  .tbss : { *(.tbss .tbss.*) }
  .preinit_array : { KEEP(*(.preinit_array)) }
  .init_array : {
    KEEP(*(SORT_BY_INIT_PRIORITY(.init_array.*) SORT_BY_INIT_PRIORITY(.ctors.*)))
    KEEP(*(.init_array .ctors))
  }
  .fini_array : {
    KEEP(*(SORT_BY_INIT_PRIORITY(.fini_array.*) SORT_BY_INIT_PRIORITY(.dtors.*)))
    KEEP(*(.fini_array .dtors))
  }
  .data.rel.ro : { *(.data.rel.ro.local .data.rel.ro.local.*) *(.data.rel.ro .data.rel.ro.*) *(.bss.rel.ro) }
  .dynamic : { *(.dynamic) }
  .got : { *(.got) }

  . = ALIGN(CONSTANT(MAXPAGESIZE)) + (. & (CONSTANT(MAXPAGESIZE) - 1));
  .got.plt : { *(.got.plt) }
  .data : { *(.data .data.*) }
  .tm_clone_table : { *(.tm_clone_table) }
  .qtversion : { KEEP(*(.qtversion)) }
  .bss : { *(.dynbss) *(.bss .bss.*) *(COMMON) }

  /* The entry and the initialisers, then the text in the link's order. (A recent kernel reads
     text on from a fault to the segment's end, up to its read-ahead, whatever the entry advised:
     a function the order list misses costs up to 8 MB read, so the list is worth keeping up.) */
  . = ALIGN(CONSTANT(MAXPAGESIZE)) + (. & (CONSTANT(MAXPAGESIZE) - 1));
  .text.startup : { *(.text.startup .text.startup.*) }
  .init : { KEEP(*(SORT_NONE(.init))) }
  .fini : { KEEP(*(SORT_NONE(.fini))) }
  .plt : { *(.plt) *(.iplt) }
  .text : { *(.text.hot .text.hot.*) *(.text .text.*) }

  /* Read-only data and the unwinding tables. The data begin with the string literals and
     constants (each kind merged into one piece, 0.6 MB, of which a start reads nearly every
     page), then the objects a start reads (in the link's order): the entry asks for these
     together. Then the rest. (The unwinding search table stays behind: the few exceptions a
     start throws and catches read a few of its pages; read ahead with the rest, 0.25 MB more
     of it stayed resident.) */
  . = ALIGN(CONSTANT(MAXPAGESIZE)) + (. & (CONSTANT(MAXPAGESIZE) - 1));
  .rodata : {
    *(.rodata.str* .rodata.*.str* .rodata.cst* .rodata.*.cst*)
    *(.rodata .rodata.*)
  }
  .rodata1 : { *(.rodata1) }
  .gcc_except_table : { *(.gcc_except_table .gcc_except_table.*) }
  .eh_frame_hdr : { *(.eh_frame_hdr) }
  .eh_frame : { KEEP(*(.eh_frame)) }
}
