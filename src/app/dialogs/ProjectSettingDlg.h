#pragma once

#include <string>

#include <QDialog>

#include "project/ImportSettings.h"

class QLineEdit;
class CImportSettingsFields;

// The project's source root folder and import settings, and the book's
// default topic (its home page). The root field shows a native path; the
// value is a model path that ends with a backslash after OK (empty stays
// empty). The default topic is shown, not edited: its button closes the
// dialog as OK does and asks for the page in the page editor.
class CProjectSettingDlg : public QDialog
{
    Q_OBJECT

public:
    explicit CProjectSettingDlg(QWidget* parent = nullptr);

    std::string m_strSourceRoot;

    // The import settings shown; as entered after OK.
    CImportSettings m_importSettings;

    // The default topic's model path, shown as a native path.
    std::string m_strDefaultTopic;
    // Set when the dialog closed through the default topic's button.
    bool m_bEditDefaultTopic = false;

public slots:
    void accept() override;

protected:
    void showEvent(QShowEvent* event) override;

private:
    bool UpdateValue();
    void OnChooseFolder();
    void OnEditDefaultTopic();

    QLineEdit* m_pSourceRootEdit;
    QLineEdit* m_pDefaultTopicEdit;
    CImportSettingsFields* m_pImportFields;
    bool m_bInitialized = false;
};
