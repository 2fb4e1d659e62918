// Writes a small drawing and reads it back through the library's exports, printing what the
// library reports on the way.
#include <cstdio>

#include "ztk_ap202.h"

namespace {

void PrintMessages() {
    char* name = nullptr;
    char* message = nullptr;
    int code = 0;
    while (ZTKPopMsg_AP202(name, &code, message) != 1) {
        std::printf("  message %d [%s]\n", code, name);
    }
}

}  // namespace

int main(int argc, char** argv) {
    char file[260] = "example.stp";
    if (argc > 1) std::snprintf(file, sizeof file, "%s", argv[1]);
    char author[257] = "example author";
    char organization[257] = "example organization";
    char system[257] = "example system";
    char unused[257] = "";

    int r = ZTKopen_AP202(file, 1, 0.01, 0.001, 0.0, 2, 2, author, organization, system, unused);
    std::printf("open for writing: %d\n", r);
    PrintMessages();
    if (r < 0) return 1;
    r = ZTKclose_AP202();
    std::printf("close: %d\n", r);

    char t1[257] = "", t2[257] = "", t3[257] = "", t4[257] = "";
    r = ZTKopen_AP202(file, 0, 0.01, 0.001, 0.0, 2, 2, t1, t2, t3, t4);
    std::printf("open for reading: %d\n", r);
    PrintMessages();
    if (r < 0) return 1;
    std::printf("  author [%s] organization [%s] system [%s] version [%s]\n", t1, t2, t3, t4);
    r = ZTKclose_AP202();
    std::printf("close: %d\n", r);
    return 0;
}
