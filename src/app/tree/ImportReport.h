#pragma once

#include <vector>

#include "model/ImportFailure.h"

class QWidget;

// After an import that could not read every listed file: one message naming
// the files and why, so that a chapter that kept its old classes is not
// mistaken for an up-to-date one. Nothing is shown when there were none.
void ShowImportFailures(QWidget* parent, const std::vector<CImportFailure>& failures);
