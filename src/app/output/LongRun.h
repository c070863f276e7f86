#pragma once

class CLogPanes;

// Marks a parse or generation run on the user-interface thread for as long as
// it lives: the log panes keep the window painted meanwhile and, for an
// import or a generation, offer to cancel it (CLogPanes::BeginLongRun).
class CLongRun
{
public:
    explicit CLongRun(bool bCancellable);
    ~CLongRun();
    CLongRun(const CLongRun&) = delete;
    CLongRun& operator=(const CLongRun&) = delete;

private:
    CLogPanes* m_pPanes;
};
