// Marks what the shared library exports: the documented API. Everything
// else is built with hidden visibility and stays inside it.
#pragma once

#if defined(__GNUC__) || defined(__clang__)
#define QUENLITH_EXPORT __attribute__((visibility("default")))
#else
#define QUENLITH_EXPORT
#endif
