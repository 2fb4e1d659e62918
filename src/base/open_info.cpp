/*
 * Keeps the arguments of an open call and settles them against what a read file's header says.
 * CheckHeader replaces the level and mode that SetForRead stored, so it must run after it.
 */
#include "base/open_info.h"

#include <cstring>

#include "base/errors.h"

namespace ztk {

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

int ZTKOpenInfo::CheckHeader(int headerLevel, int headerMode, int foreign) {
    if (foreign) {
        ZTKRecordNotice(msg::kForeignFile, "");
        level = 2;
        mode = 2;
        return 0;
    }
    if (headerLevel == 1) {
        level = 2;
    } else if (headerLevel == 2) {
        // Header levels 1 and 2 both end as level 2; the notice is recorded only when level 1 was
        // asked for and the file holds level 2.
        if (level == 1) ZTKRecordNotice(msg::kNoDownConversion, "");
        level = 2;
    } else {
        return ZTKFail(msg::kBadLevel, "", headerLevel);
    }
    if (headerMode == 1) {
        ZTKRecordNotice(msg::kFeatureCommentMode, "");
        mode = 2;
    } else if (headerMode != 0 && headerMode != 2) {
        // A bad mode fails after level has already become 2, so a failed check can still change
        // the object.
        return ZTKFail(msg::kBadMode, "", headerMode);
    }
    return 0;
}

void ZTKSplitPreprocessorVersion(std::string_view text, std::string& fourthText, std::string& fileVersion) {
    constexpr std::size_t kLimit = 256;
    // "$" is never the second byte of a double-byte character, so the search may go by bytes.
    const std::size_t split = text.find("$$");
    // Without "$$" split is npos, and substr takes the whole text. Only the first "$$" parts it:
    // "A$$B$$C" gives "A" and "B$$C".
    const std::string_view before = text.substr(0, split);
    fourthText.assign(before.data(), ZTKBoundedLength(before, kLimit));
    if (split == std::string_view::npos) {
        fileVersion.clear();
        return;
    }
    const std::string_view after = text.substr(split + 2);
    fileVersion.assign(after.data(), ZTKBoundedLength(after, kLimit));
}

}  // namespace ztk
