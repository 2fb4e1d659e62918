// The library's internal result convention, and the internal statuses it uses.
//
// A question that cannot fail returns bool. An operation that can fail returns int: 0 on success
// or a positive value that it hands back (an instance id, a count, a table code, an assembly
// number); a negative value on failure, either a message code (recorded by ZTKFail, or passed up
// as it came) or one of the internal statuses below, which carry no message and are never
// recorded. The statuses lie outside every code that a caller can see (-1 and the message codes
// -10001 to -57001), so one passed up by mistake can never be taken for a public code.
#pragma once

namespace ztk {

namespace status {

// A parameter position past the end of an instance's parameter list.
inline constexpr int kPastEnd = -101;
// A value or instance of no expected kind, or no id bound.
inline constexpr int kNoKind = -102;
// A bound id that has no instance.
inline constexpr int kNoRecord = -103;
// No entry of the name, code or id asked for.
inline constexpr int kNotFound = -104;
// A value outside what the operation takes, refused without a record (the checks record what a
// caller gave wrong before it gets this far).
inline constexpr int kRefused = -105;
// A write asked of a mapping that has built nothing.
inline constexpr int kNotBuilt = -106;

}  // namespace status

static_assert(status::kPastEnd > -10001 && status::kPastEnd < -1, "statuses stay outside the public codes");
static_assert(status::kNotBuilt > -10001 && status::kNotBuilt < -1, "statuses stay outside the public codes");

}  // namespace ztk
