#pragma once

#include <string>

// Why a listed source file could not be read, from a REGULAR_READ_ result
// and the system's error number (GB2312, for the Log and the failure list).
std::string ReadFailureText(int nResult, int nError);
