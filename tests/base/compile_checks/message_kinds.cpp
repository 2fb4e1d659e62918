// Recorder calls compiled one at a time (ZTK_CASE): case 0 holds right calls and must compile;
// every other case is one wrong call that must not.
#include <string>

#include "base/errors.h"

namespace ztk {

int Calls() {
#if ZTK_CASE == 0
    ZTKRecordError(msg::kMissingReference, "E", 1, "E", std::string("2"));
    ZTKRecordNotice(msg::kLevelGiven, std::string("N"), 1L);
    ZTKCodeOf<ZTKText> held = msg::kFileNotFound;
    held = msg::kFileOpenFailed;
    ZTKRecordError(held, "", "file");
    char field[8] = "E";
    return ZTKFail(msg::kBadScale, field, "-", 1.5f, field) + ZTKFail(msg::kNoFileOpen, "");
#elif ZTK_CASE == 1  // a value too few
    ZTKRecordError(msg::kMissingReference, "E", 1, "E");
#elif ZTK_CASE == 2  // a value too many
    ZTKRecordError(msg::kNoFileOpen, "", 1);
#elif ZTK_CASE == 3  // an integer for a text
    ZTKRecordError(msg::kFileNotFound, "", 5);
#elif ZTK_CASE == 4  // a text for an integer
    ZTKRecordNotice(msg::kLevelGiven, "", "1");
#elif ZTK_CASE == 5  // an integer for a real
    return ZTKFail(msg::kBadScale, "L", "-", 1, "L");
#elif ZTK_CASE == 6  // a real for an integer
    ZTKRecordError(msg::kBadLevel, "", 2.0);
#elif ZTK_CASE == 7  // a bool for an integer
    ZTKRecordError(msg::kBadLevel, "", true);
#elif ZTK_CASE == 8  // a code held as data, given wrong values
    ZTKCodeOf<ZTKText> held = msg::kFileNotFound;
    ZTKRecordError(held, "", 1);
#elif ZTK_CASE == 9  // a code held as data of other kinds
    ZTKCodeOf<ZTKInt> held = msg::kFileNotFound;
    return held.value();
#elif ZTK_CASE == 10  // a bare number
    ZTKRecordError(-10004, "", "file");
#endif
    return 0;
}

}  // namespace ztk
