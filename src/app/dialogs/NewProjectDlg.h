#pragma once

#include <string>

#include <QDialog>

#include "project/ImportSettings.h"

class QLineEdit;
class CImportSettingsFields;

// Asks for the name, location and source root of a new project and creates
// the project folder (location + name) when OK is pressed. The fields show
// native paths; the values are model paths.
class CNewProjectDlg : public QDialog
{
    Q_OBJECT

public:
    explicit CNewProjectDlg(QWidget* parent = nullptr);

    // Set by the caller before the dialog runs; after OK both end with a
    // backslash (an empty source root stays empty).
    std::string m_strLocation;
    std::string m_strSourceRoot;
    // "YourDocProjName" at first; as entered after OK.
    std::string m_strProjName;
    // Set by OK: location + "\" + name + "\", created on disk.
    std::string m_strProjectFolder;

    // The import settings shown; as entered after OK.
    CImportSettings m_importSettings;

public slots:
    void accept() override;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void UpdateFields();
    bool UpdateValues();
    void OnChooseFolder(bool bLocation);

    QLineEdit* m_pNameEdit;
    QLineEdit* m_pLocationEdit;
    QLineEdit* m_pSourceRootEdit;
    CImportSettingsFields* m_pImportFields;
    bool m_bInitialized = false;
};
