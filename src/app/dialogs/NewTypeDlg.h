#pragma once

#include <QDialog>

class QListWidget;

// The New command's choice between the two kinds of document: a project
// ("Quillm") and an HTML page ("QuillmTemplate").
class CNewTypeDlg : public QDialog
{
    Q_OBJECT

public:
    enum
    {
        KIND_PROJECT = 0,
        KIND_HTML_PAGE = 1,
    };

    explicit CNewTypeDlg(QWidget* parent = nullptr);

    // The chosen kind after OK.
    int GetKind() const;

private:
    QListWidget* m_pList;
};
