#pragma once

// True when this 32-bit process runs on 64-bit Windows. IsWow64Process is
// looked up at run time, since older systems lack it; a missing function or
// a failing call counts as not WOW64.
bool RunsUnderWow64();
