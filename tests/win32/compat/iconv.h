/* The iconv calls of the test support (UTF-8 to CP932) through the Windows code pages, for the
 * Windows test build. */
#pragma once
#include <stddef.h>
#include <stdlib.h>
#include <string.h>
#include <windows.h>

typedef struct ztk_iconv* iconv_t;

static inline iconv_t iconv_open(const char* to, const char* from) {
    return (strcmp(to, "CP932") == 0 && strcmp(from, "UTF-8") == 0) ? (iconv_t)1 : (iconv_t)-1;
}
static inline int iconv_close(iconv_t cd) {
    (void)cd;
    return 0;
}

/* Converts the whole input at once. */
static inline size_t iconv(iconv_t cd, char** in, size_t* inLeft, char** out, size_t* outLeft) {
    (void)cd;
    int wn = MultiByteToWideChar(CP_UTF8, 0, *in, (int)*inLeft, NULL, 0);
    wchar_t* w = (wchar_t*)malloc(sizeof(wchar_t) * (size_t)(wn + 1));
    if (!w) return (size_t)-1;
    MultiByteToWideChar(CP_UTF8, 0, *in, (int)*inLeft, w, wn);
    int n = WideCharToMultiByte(932, 0, w, wn, *out, (int)*outLeft, NULL, NULL);
    free(w);
    if (n <= 0 && wn > 0) return (size_t)-1;
    *in += *inLeft;
    *inLeft = 0;
    *out += n;
    *outLeft -= (size_t)n;
    return 0;
}
