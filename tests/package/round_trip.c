/* A C caller of the installed library: writes a sheet with a polyline through the undecorated
 * family, in its plain layout, and reads it back. Exit code 0 when every expectation holds. */
#include <stdio.h>
#include <string.h>

#include "expect.h"
#include "ztk_ap202.h"

/* Write and Read share only the file name and the failure count. Write closes the file before Read
   opens it, and the values Write puts in are the literals Read checks for. A failed expectation is
   counted and the run goes on, so Read still runs after a failed Write. */
static void Write(char* file) {
    char author[257] = "author", organization[257] = "works", system[257] = "cad", unused[257] = "";
    ZTKT_LAYER layer = {"BASE", 1};
    ZTKT_PREDEF_COLOUR red = {"red"};
    ZTKT_PREDEF_LINETYPE continuous = {"continuous"};
    ZTKT_LINE_WIDTH width = {0.5};
    ZTKA_SHEET sheet = {"ROUND TRIP", 4, 0, 0, 0};
    double xs[3] = {0.0, 50.0, 50.0}, ys[3] = {0.0, 0.0, 30.0};
    /* The style holds 1, 2, 1, 5, the codes the four table writes below must return in that order.
       The point arrays are attached afterwards and must hold three values each. */
    ZTKF_POLYLINE_C polyline = {{1, 2, 1, 5}, 3, NULL, NULL};
    char type[] = ZTK_FEATURE_POLYLINE;
    polyline.x = xs;
    polyline.y = ys;

    WRAP_ChangeKestal(0);
    EXPECT(ZTK_open(file, ZTK_OPEN_WRITE, 0.01, 0.001, 0.0, ZTK_LEVEL_2, ZTK_MODE_AP202, author, organization,
                    system, unused) == 0);
    EXPECT(ZTK_write_table(ZTK_TABLE_LAYER, &layer) == 1);
    EXPECT(ZTK_write_table(ZTK_TABLE_PREDEF_COLOUR, &red) == 2);
    EXPECT(ZTK_write_table(ZTK_TABLE_PREDEF_LINETYPE, &continuous) == 1);
    EXPECT(ZTK_write_table(ZTK_TABLE_LINE_WIDTH, &width) == 5);
    EXPECT(ZTK_write_assembly_name(ZTK_ASSEMBLY_SHEET, &sheet) == 1);
    EXPECT(ZTK_write_next_feature(type, &polyline) > 0);
    EXPECT(ZTK_close() == 0);
}

static void Read(char* file) {
    char t1[257] = "", t2[257] = "", t3[257] = "", t4[257] = "";
    char type[ZTK_FEATURE_TYPE_BUFFER_SIZE] = "";
    ZTKT_LAYER layer;
    void* data = NULL;
    int end = 0;
    int r;

    EXPECT(ZTK_open(file, ZTK_OPEN_READ, 0.01, 0.001, 0.0, ZTK_LEVEL_2, ZTK_MODE_AP202, t1, t2, t3, t4) == 0);
    EXPECT(strcmp(t1, "author") == 0 && strcmp(t2, "works") == 0 && strcmp(t3, "cad") == 0);
    /* One layer was written, so the first read already reports the end. */
    EXPECT(ZTK_read_table(ZTK_TABLE_LAYER, &layer, &end) == 1 && end == 1 && strcmp(layer.name, "BASE") == 0);

    EXPECT(ZTK_read_assembly_name(ZTK_ASSEMBLY_SHEET, &data, &end) == 1 && end == 1 && data != NULL);
    if (data) EXPECT(strcmp(((ZTKA_SHEET*)data)->name, "ROUND TRIP") == 0);
    /* The name is compared before this call, which must null the pointer that the feature read
       then reuses. */
    EXPECT(ZTK_delete_assembly(ZTK_ASSEMBLY_SHEET, &data) == 0 && data == NULL);

    r = ZTK_read_next_feature(type, &data, &end);
    EXPECT(r > 0 && end == 1 && strcmp(type, ZTK_FEATURE_POLYLINE) == 0 && data != NULL);
    /* EXPECT does not stop the function, so the pointer and the count are tested again before the
       points are read. */
    if (r > 0 && data) {
        const ZTKF_POLYLINE_C* p = (const ZTKF_POLYLINE_C*)data;
        EXPECT(p->style.color == 2 && p->style.line_width == 5 && p->number == 3);
        if (p->number == 3) EXPECT(p->x[1] == 50.0 && p->y[1] == 0.0 && p->x[2] == 50.0 && p->y[2] == 30.0);
    }
    /* The type text filled in by the read tells the delete which structure it gets. */
    EXPECT(ZTK_delete_feature(type, &data) == 0 && data == NULL);
    /* Past the last feature: the end code. */
    EXPECT(ZTK_read_next_feature(type, &data, &end) == -20036 && data == NULL);
    EXPECT(ZTK_close() == 0);
}

int main(void) {
    char file[] = "round_trip.stp";
    Write(file);
    Read(file);
    if (g_failures == 0) printf("round trip: ok\n");
    return g_failures == 0 ? 0 : 1;
}
