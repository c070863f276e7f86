#pragma once

#include <string_view>

#include "platform/LogSink.h"

class CRunContext;

// What a build tells whoever runs it: the command line prints it, the
// desktop application shows it in its panes with its progress. The Log and
// Generate Doc lines arrive as a log sink's do (GB2312, each ending in
// "\r\n"), while the build is the log sink; a message about a failure (the
// project cannot be opened, saved, imported whole) is GB2312 text without a
// final line end.
class IBuildReport : public ILogSink
{
public:
    enum EStep
    {
        STEP_IMPORT,
        STEP_GENERATE,
        STEP_HELP_FILES,
        // From here to STEP_DONE the compiler runs: a cancel request stops it
        // and keeps the previous book.
        STEP_COMPILE,
        STEP_DONE,
    };

    virtual void Error(std::string_view gbMessage) = 0;
    // `run` is the build's: a cancel requested on it stops the step under way.
    virtual void OnStep(EStep /*step*/, CRunContext& /*run*/) {}
};
