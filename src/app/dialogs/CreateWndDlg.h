#pragma once

#include <QDialog>

// The window types dialog of the help project. It shows the fields of a help
// window definition and changes nothing: the help project file always names
// its one fixed window.
class CCreateWndDlg : public QDialog
{
    Q_OBJECT

public:
    explicit CCreateWndDlg(QWidget* parent = nullptr);
};
