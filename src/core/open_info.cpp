/*
 * Holds the settings a file was opened with and reconciles level and mode with what the file
 * header states. Texts go through a bounded copy that cuts between characters, never inside a
 * two-byte one.
 */
#include "core/open_info.h"

#include <cstring>

#include "core/errors.h"

namespace ztk {

namespace {
// These ranges are the lead bytes of two-byte characters in Shift JIS.
bool IsLeadByte(unsigned char b) { return (b >= 0x81 && b <= 0x9F) || (b >= 0xE0 && b <= 0xFC); }
}  // namespace

// With limit 3 and the bytes 41 42 83 41 (hex), i reaches 2, the pair would end at 4, and the
// result is 2. A lead byte just before the terminator counts as one byte, so the scan cannot step
// over the end.
int ZTKBoundedLength(const char* text, int limit) {
    if (!text || limit <= 0) return 0;
    int i = 0;
    while (i < limit && text[i]) {
        int step = (IsLeadByte(static_cast<unsigned char>(text[i])) && text[i + 1]) ? 2 : 1;
        if (i + step > limit) break;
        i += step;
    }
    return i;
}

// One byte is kept back for the terminator; null text gives an empty field.
void ZTKCopyBounded(char* field, int size, const char* text) {
    if (size <= 0) return;
    int n = ZTKBoundedLength(text, size - 1);
    if (n) std::memcpy(field, text, static_cast<std::size_t>(n));
    field[n] = '\0';
}

void ZTKOpenInfo::SetForRead(const char* file, int rw, double tol1, double tol2, double tol3, int lv, int md) {
    ZTKCopyBounded(fileName, sizeof fileName, file);
    readWrite = rw;
    tolerance1 = tol1;
    tolerance2 = tol2;
    tolerance3 = tol3;
    level = lv;
    mode = md;
}

void ZTKOpenInfo::SetForWrite(const char* file, int rw, double tol1, double tol2, double tol3, int lv, int md,
                              const char* text1, const char* text2, const char* text3) {
    SetForRead(file, rw, tol1, tol2, tol3, lv, md);
    ZTKCopyBounded(author, sizeof author, text1);
    ZTKCopyBounded(organization, sizeof organization, text2);
    ZTKCopyBounded(originatingSystem, sizeof originatingSystem, text3);
}

// Header levels 1 and 2 both end as level 2. Header mode 0 or 2 keeps the mode asked for. A bad
// mode fails after the level has been set.
int ZTKOpenInfo::CheckHeader(int headerLevel, int headerMode, int foreign) {
    if (foreign) {
        ZTKRecordNotice(-10026, "");
        level = 2;
        mode = 2;
        return 0;
    }
    if (headerLevel == 1) {
        level = 2;
    } else if (headerLevel == 2) {
        if (level == 1) ZTKRecordNotice(-10023, "");
        level = 2;
    } else {
        ZTKRecordError(-10016, "", headerLevel);
        return -10016;
    }
    if (headerMode == 1) {
        ZTKRecordNotice(-10027, "");
        mode = 2;
    } else if (headerMode != 0 && headerMode != 2) {
        ZTKRecordError(-10017, "", headerMode);
        return -10017;
    }
    return 0;
}

}  // namespace ztk
