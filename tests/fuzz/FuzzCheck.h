// Checks for the fuzz targets that hold in every build: a broken invariant prints what broke
// and aborts, so both libFuzzer and the replay test see it as a crash (NDEBUG does not
// switch them off, unlike assert).
#pragma once

#include <cstdio>
#include <cstdlib>

#define KORVELIN_FUZZ_CHECK(condition)                                                       \
  do {                                                                                       \
    if (!(condition)) {                                                                      \
      std::fprintf(stderr, "%s:%d: invariant broken: %s\n", __FILE__, __LINE__, #condition); \
      std::abort();                                                                          \
    }                                                                                        \
  } while (0)
