#include "LongRun.h"

#include "LogPanes.h"
#include "MainFrm.h"

CLongRun::CLongRun(bool bCancellable)
{
    if (CMainFrame* frame = GetMainFrame())
        frame->GetLogPanes().BeginLongRun(bCancellable);
}

CLongRun::~CLongRun()
{
    if (CMainFrame* frame = GetMainFrame())
        frame->GetLogPanes().EndLongRun();
}
