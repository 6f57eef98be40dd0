// Marks what the shared library exports: the documented API. Everything
// else is built with hidden visibility and stays inside it.
#pragma once

// quenlith.dll on Windows exports the C interface alone (QUENLITH_API in
// <quenlith/quenlith.h>): a C++ API across a DLL ties its users to one
// compiler and one standard library.
#if defined(_WIN32) || defined(__CYGWIN__)
#define QUENLITH_EXPORT
#elif defined(__GNUC__) || defined(__clang__)
#define QUENLITH_EXPORT __attribute__((visibility("default")))
#else
#define QUENLITH_EXPORT
#endif
