#pragma once

#include <string>

#include <QDialog>

class QCheckBox;
class QComboBox;
class QLineEdit;

// The two verbs with which the contents tree browses and edits a page, and the
// language of the interface (a CAppLanguage choice).
class CPreferenceDlg : public QDialog
{
    Q_OBJECT

public:
    explicit CPreferenceDlg(QWidget* parent = nullptr);

    std::string m_strBrowseVerb;
    std::string m_strEditVerb;
    // A double-click in the contents tree opens the page editor.
    bool m_bDoubleClickEditsPage = false;
    int m_nLanguage = 0;

public slots:
    void accept() override;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void UpdateFields();
    void OnChooseVerb(bool bBrowse);

    QLineEdit* m_pBrowseEdit;
    QLineEdit* m_pEditEdit;
    QCheckBox* m_pDoubleClickCheck;
    QComboBox* m_pLanguageCombo;
    bool m_bInitialized = false;
};
