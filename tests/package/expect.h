/* The expectation check of the C callers of the installed library: a failed expectation is
 * printed and counted; the program's exit code says whether any failed. */
#ifndef ZTK_PACKAGE_EXPECT_H
#define ZTK_PACKAGE_EXPECT_H

#include <stdio.h>

static int g_failures = 0;

#define EXPECT(cond)                                                            \
    do {                                                                        \
        if (!(cond)) {                                                          \
            fprintf(stderr, "%s:%d: expected %s\n", __FILE__, __LINE__, #cond); \
            ++g_failures;                                                       \
        }                                                                       \
    } while (0)

#endif
