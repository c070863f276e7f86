#pragma once

#include <cstdio>

// Diagnostic traces: written to stderr in diagnostic builds
// (-DQUILLMATE_DIAGNOSTICS=ON) and compiled away otherwise. They are not
// part of the program's behaviour.
#ifdef QUILLMATE_TRACE
#define QM_TRACE(...) std::fprintf(stderr, __VA_ARGS__)
#else
#define QM_TRACE(...) ((void)0)
#endif
