// The log file "outAP202.log" in the current directory: one line per recorded error.
#pragma once

namespace ztk {

// Opens the log afresh (an earlier stream is closed first; the file is emptied). On failure
// writes "Error opening outAP202.log" to the standard error stream and returns false.
bool ZTKOpenLog();
void ZTKCloseLog();
bool ZTKLogIsOpen();
// Appends one line (the text plus a line end, CR LF on disk) and flushes; no-op without a log.
void ZTKWriteLogLine(const char* text, unsigned long length);

}  // namespace ztk
