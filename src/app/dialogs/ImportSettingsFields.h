#pragma once

#include <QWidget>

#include "project/ImportSettings.h"

class QCheckBox;
class QComboBox;
class QLineEdit;
class QPlainTextEdit;

// The fields of a project's import settings, shared by the New Project and
// Project Settings dialogs: the engine, and for the clang engine the include
// folders, defines and pkg-config packages (one a line), the language
// standard, the compile database, whether plain comments are taken, the
// language of the generated pages and the compiler of the book.
class CImportSettingsFields : public QWidget
{
    Q_OBJECT

public:
    explicit CImportSettingsFields(QWidget* parent = nullptr);

    void Load(const CImportSettings& settings);
    // The fields' values over `settings` (lines trimmed, empty ones dropped).
    // The page language is set only when it differs from the one `settings`
    // has, so that a project that never chose one keeps its file's bytes.
    void Store(CImportSettings& settings) const;
    // The page language shown, before the user picks one.
    void SetPageLanguage(EPageLanguage language);

private:
    void UpdateEnabled();

    QComboBox* m_pEngineCombo;
    QPlainTextEdit* m_pIncludeDirsEdit;
    QPlainTextEdit* m_pDefinesEdit;
    QPlainTextEdit* m_pPackagesEdit;
    QLineEdit* m_pStdEdit;
    QLineEdit* m_pCompileCommandsEdit;
    QCheckBox* m_pPlainCommentsCheck;
    QComboBox* m_pPageLanguageCombo;
    QComboBox* m_pHelpCompilerCombo;
};
