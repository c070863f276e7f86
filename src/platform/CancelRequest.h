#pragma once

// The process-wide request to stop a long import or generation. The desktop
// application sets it from its Cancel button while the run keeps the window
// painted; the import looks at it between files and the generation between
// pages. The command line never sets it.
class CCancelRequest
{
public:
    static void Set();
    static void Clear();
    static bool IsSet();
};
