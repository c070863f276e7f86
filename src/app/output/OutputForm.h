#pragma once

#include "LogPaneForm.h"

// The "Log" tab of the output bar: parsing and help-file generation report
// here. It is never cleared.
class COutputForm : public CLogPaneForm
{
    Q_OBJECT

public:
    static constexpr int TEXT_LIMIT = 4194304;

    explicit COutputForm(QWidget* parent = nullptr);
};
