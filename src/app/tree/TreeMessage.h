#pragma once

#include <QMessageBox>

// The tree's one-button notes over `parent`: why a command did nothing, or
// what went wrong while it ran.
void ShowTreeMessage(QWidget* parent, QMessageBox::Icon icon, const QString& text);
