/* A C caller of the installed library, built through pkg-config: the messages of failed calls,
 * as a caller pops them. Exit code 0 when every expectation holds. */
#include <stdio.h>
#include <string.h>

#include "expect.h"
#include "ztk_ap202.h"

int main(void) {
    char* name = NULL;
    char* message = NULL;
    int code = 0;
    char missing[] = "no such drawing.stp";
    char t1[257] = "", t2[257] = "", t3[257] = "", t4[257] = "";
    int r;

    WRAP_ChangeKestal(0);
    /* No file open: -10014, recorded as one message. */
    EXPECT(ZTK_close() == -10014);
    EXPECT(ZTK_PopMsg(&name, &code, &message) == 10014 && code == 10014);
    EXPECT(name != NULL && message != NULL && message[0] != '\0');
    EXPECT(ZTK_PopMsg(&name, &code, &message) == ZTK_NO_MESSAGE);

    /* A file that is not there: the open fails, no file is open, and its message names it. */
    r = ZTK_open(missing, ZTK_OPEN_READ, 0.01, 0.001, 0.0, ZTK_LEVEL_2, ZTK_MODE_AP202, t1, t2, t3, t4);
    EXPECT(r < 0);
    {
        int sawResult = 0, sawFile = 0, popped;
        while ((popped = ZTK_PopMsg(&name, &code, &message)) != ZTK_NO_MESSAGE) {
            EXPECT(popped == code);
            if (code == -r) sawResult = 1;
            if (strstr(message, missing)) sawFile = 1;
        }
        EXPECT(sawResult && sawFile);
    }
    EXPECT(ZTK_close() == -10014);

    if (g_failures == 0) printf("messages: ok\n");
    return g_failures == 0 ? 0 : 1;
}
