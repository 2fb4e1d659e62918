/* The few POSIX calls that the test support and the tests use, for the Windows test build. It is
 * included ahead of every test source. */
#pragma once

#include <direct.h>
#include <stdlib.h>
#include <string.h>
#include <sys/stat.h>
#include <windows.h>

/* Replaces the trailing XXXXXX with a unique suffix and creates the directory. */
static inline char* mkdtemp(char* tmpl) {
    size_t n = strlen(tmpl);
    if (n < 6 || strcmp(tmpl + n - 6, "XXXXXX") != 0) return NULL;
    static unsigned counter = 0;
    for (int attempt = 0; attempt < 1000; ++attempt) {
        unsigned v = (unsigned)GetCurrentProcessId() * 7919u + (unsigned)GetTickCount() + ++counter;
        for (int i = 0; i < 6; ++i) {
            tmpl[n - 6 + i] = "abcdefghijklmnopqrstuvwxyz0123456789"[v % 36];
            v /= 36;
        }
        if (CreateDirectoryA(tmpl, NULL)) return tmpl;
        if (GetLastError() != ERROR_ALREADY_EXISTS) return NULL;
    }
    return NULL;
}

/* No user here can write where permissions forbid it. */
static inline int geteuid(void) { return 1000; }

static inline int setenv(const char* name, const char* value, int overwrite) {
    if (!overwrite && getenv(name)) return 0;
    return _putenv_s(name, value);
}
static inline int unsetenv(const char* name) { return _putenv_s(name, ""); }

#ifdef __cplusplus
inline int mkdir(const char* path, int) { return _mkdir(path); }
#endif
