#pragma once

#include <cstdio>
#include <string>

class CArchive;

// The length-prefixed text record of the project and local options files:
// a 32-bit signed little-endian byte count, then that many bytes, no zero.

// n is the byte length up to the first zero byte of the text.
void WriteArchiveString(CArchive& ar, const std::string& text);
// Reads n, then n bytes; the text is those bytes up to the first zero byte.
// A negative length throws CArchiveException(badIndex); a record cut short by
// the end of the data throws CArchiveException(endOfFile).
void ReadArchiveString(CArchive& ar, std::string& text);

// The same record on a stdio stream opened in binary mode. Write returns false
// when a write failed. Read returns false, leaving `text` unchanged, when the
// length is negative or the stream ends inside the record.
bool WriteFileString(std::FILE* file, const std::string& text);
bool ReadFileString(std::FILE* file, std::string& text);
