#pragma once

#include <string>

#include <QDialog>

#include "project/ImportSettings.h"

class QLineEdit;
class CImportSettingsFields;

// The project's source root folder. The field shows a native path; the value
// is a model path that ends with a backslash after OK (empty stays empty).
class CProjectSettingDlg : public QDialog
{
    Q_OBJECT

public:
    explicit CProjectSettingDlg(QWidget* parent = nullptr);

    std::string m_strSourceRoot;

    // The import settings shown; as entered after OK.
    CImportSettings m_importSettings;

public slots:
    void accept() override;

protected:
    void showEvent(QShowEvent* event) override;

private:
    bool UpdateValue();
    void OnChooseFolder();

    QLineEdit* m_pSourceRootEdit;
    CImportSettingsFields* m_pImportFields;
    bool m_bInitialized = false;
};
