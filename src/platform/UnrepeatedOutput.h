#pragma once

// Marks what a run prints only because it wrote something (a page made, a
// start page written): a run with nothing left to do would not print it, so
// a record of a run's output kept for such a run leaves it out. Scopes nest;
// one thread prints.
class CUnrepeatedOutput
{
public:
    CUnrepeatedOutput() { ++s_nDepth; }
    ~CUnrepeatedOutput() { --s_nDepth; }
    CUnrepeatedOutput(const CUnrepeatedOutput&) = delete;
    CUnrepeatedOutput& operator=(const CUnrepeatedOutput&) = delete;

    static bool IsActive() { return s_nDepth > 0; }

private:
    static inline int s_nDepth = 0;
};
