#ifndef ZELMAR_EXPORT_H
#define ZELMAR_EXPORT_H

// Symbols are hidden by default; only the C functions that native callers link against are
// exported, with C linkage so that their names stay unmangled.
#ifdef __cplusplus
#define ZELMAR_EXPORT extern "C" __attribute__((visibility("default")))
#else
#define ZELMAR_EXPORT __attribute__((visibility("default")))
#endif

#endif
