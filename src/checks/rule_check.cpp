#include "checks/rule_check.h"

namespace ztk {

// The checks of each kind live in their own units; until a kind has one, it passes.
int ZTKRuleCheckC::CheckAssembly(int, void*) { return 0; }
int ZTKRuleCheckC::CheckFeature(int, const char*, void*) { return 0; }
int ZTKRuleCheckC::CheckTable(int, void*) { return 0; }

}  // namespace ztk
