#pragma once

#include "LogPaneForm.h"

// The "Generate Doc" tab of the output bar: page generation reports here; each
// generation run starts with an empty pane.
class CLogGenerateDocForm : public CLogPaneForm
{
    Q_OBJECT

public:
    // Room for the report of a large subtree; the pane is emptied per run.
    static constexpr int TEXT_LIMIT = 1048576;

    explicit CLogGenerateDocForm(QWidget* parent = nullptr);
};
