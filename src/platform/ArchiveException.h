#pragma once

#include <stdexcept>
#include <string>

// The error of a failed archive read, with the causes the project file reader
// distinguishes.
class CArchiveException : public std::runtime_error
{
public:
    enum Cause
    {
        endOfFile, // the data ended inside a field
        badIndex,  // a value that cannot be right: wrong magic, impossible index or length
        badSchema, // an unknown version
        tooDeep,   // a tree nested deeper than the reader accepts
    };

    CArchiveException(Cause cause, const std::string& what)
        : std::runtime_error(what), m_cause(cause)
    {
    }

    Cause m_cause;
};
