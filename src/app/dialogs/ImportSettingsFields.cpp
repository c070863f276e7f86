#include "ImportSettingsFields.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QLineEdit>
#include <QPlainTextEdit>

#include "AppText.h"

namespace {

QPlainTextEdit* ListEdit(QWidget* parent, const char* name)
{
    auto* edit = new QPlainTextEdit(parent);
    edit->setObjectName(QString::fromLatin1(name));
    edit->setLineWrapMode(QPlainTextEdit::NoWrap);
    edit->setFixedHeight(edit->fontMetrics().lineSpacing() * 3 + 12);
    return edit;
}

void SetLines(QPlainTextEdit* edit, const std::vector<std::string>& lines)
{
    QStringList list;
    for (const std::string& line : lines)
        list << QString::fromStdString(line);
    edit->setPlainText(list.join(QLatin1Char('\n')));
}

std::vector<std::string> GetLines(const QPlainTextEdit* edit)
{
    std::vector<std::string> lines;
    for (const QString& line : edit->toPlainText().split(QLatin1Char('\n'))) {
        const QString trimmed = line.trimmed();
        if (!trimmed.isEmpty())
            lines.push_back(trimmed.toStdString());
    }
    return lines;
}

} // namespace

CImportSettingsFields::CImportSettingsFields(QWidget* parent)
    : QWidget(parent), m_pEngineCombo(new QComboBox(this)),
      m_pIncludeDirsEdit(ListEdit(this, "includeDirsEdit")),
      m_pDefinesEdit(ListEdit(this, "definesEdit")),
      m_pPackagesEdit(ListEdit(this, "packagesEdit")), m_pStdEdit(new QLineEdit(this)),
      m_pCompileCommandsEdit(new QLineEdit(this)),
      m_pPlainCommentsCheck(new QCheckBox(Tr(TXT_IMPORT_PLAIN_COMMENTS), this)),
      m_pPageLanguageCombo(new QComboBox(this)), m_pHelpCompilerCombo(new QComboBox(this))
{
    setObjectName(QStringLiteral("importSettingsFields"));
    m_pEngineCombo->setObjectName(QStringLiteral("engineCombo"));
    m_pEngineCombo->addItem(Tr(TXT_IMPORT_ENGINE_CLANG), CImportSettings::ENGINE_CLANG);
    m_pEngineCombo->addItem(Tr(TXT_IMPORT_ENGINE_COMPATIBLE), CImportSettings::ENGINE_COMPATIBLE);
    m_pStdEdit->setObjectName(QStringLiteral("stdEdit"));
    m_pStdEdit->setPlaceholderText(QStringLiteral("c++17"));
    m_pCompileCommandsEdit->setObjectName(QStringLiteral("compileCommandsEdit"));
    m_pCompileCommandsEdit->setPlaceholderText(QStringLiteral("compile_commands.json"));
    m_pPlainCommentsCheck->setObjectName(QStringLiteral("plainCommentsCheck"));
    m_pPageLanguageCombo->setObjectName(QStringLiteral("pageLanguageCombo"));
    // Each language in its own words, as the interface's language is named.
    m_pPageLanguageCombo->addItem(QStringLiteral("English"), PAGE_LANGUAGE_ENGLISH);
    m_pPageLanguageCombo->addItem(QStringLiteral("中文"), PAGE_LANGUAGE_CHINESE);
    m_pHelpCompilerCombo->setObjectName(QStringLiteral("helpCompilerCombo"));
    m_pHelpCompilerCombo->addItem(Tr(TXT_IMPORT_HELP_COMPILER_OWN),
                                  CImportSettings::HELP_COMPILER_QUILLMATE);
    m_pHelpCompilerCombo->addItem(Tr(TXT_IMPORT_HELP_COMPILER_CHMCMD),
                                  CImportSettings::HELP_COMPILER_CHMCMD);

    auto* form = new QFormLayout(this);
    form->setContentsMargins(0, 0, 0, 0);
    form->addRow(Tr(TXT_IMPORT_ENGINE), m_pEngineCombo);
    form->addRow(Tr(TXT_IMPORT_INCLUDE_DIRS), m_pIncludeDirsEdit);
    form->addRow(Tr(TXT_IMPORT_DEFINES), m_pDefinesEdit);
    form->addRow(Tr(TXT_IMPORT_PACKAGES), m_pPackagesEdit);
    form->addRow(Tr(TXT_IMPORT_STD), m_pStdEdit);
    form->addRow(Tr(TXT_IMPORT_COMPILE_COMMANDS), m_pCompileCommandsEdit);
    form->addRow(QString(), m_pPlainCommentsCheck);
    form->addRow(Tr(TXT_PAGE_LANGUAGE), m_pPageLanguageCombo);
    form->addRow(Tr(TXT_IMPORT_HELP_COMPILER), m_pHelpCompilerCombo);

    connect(m_pEngineCombo, &QComboBox::currentIndexChanged, this,
            &CImportSettingsFields::UpdateEnabled);
    UpdateEnabled();
}

void CImportSettingsFields::Load(const CImportSettings& settings)
{
    m_pEngineCombo->setCurrentIndex(m_pEngineCombo->findData(settings.m_nEngine));
    SetLines(m_pIncludeDirsEdit, settings.m_clang.m_includeDirs);
    SetLines(m_pDefinesEdit, settings.m_clang.m_defines);
    SetLines(m_pPackagesEdit, settings.m_clang.m_packages);
    m_pStdEdit->setText(QString::fromStdString(settings.m_clang.m_strStd));
    m_pCompileCommandsEdit->setText(QString::fromStdString(settings.m_clang.m_strCompileCommands));
    m_pPlainCommentsCheck->setChecked(settings.m_clang.m_bPlainComments);
    SetPageLanguage(settings.GetPageLanguage());
    m_pHelpCompilerCombo->setCurrentIndex(m_pHelpCompilerCombo->findData(settings.m_nHelpCompiler));
    UpdateEnabled();
}

void CImportSettingsFields::SetPageLanguage(EPageLanguage language)
{
    m_pPageLanguageCombo->setCurrentIndex(m_pPageLanguageCombo->findData(language));
}

void CImportSettingsFields::Store(CImportSettings& settings) const
{
    settings.m_nEngine =
        static_cast<CImportSettings::EEngine>(m_pEngineCombo->currentData().toInt());
    settings.m_clang.m_includeDirs = GetLines(m_pIncludeDirsEdit);
    settings.m_clang.m_defines = GetLines(m_pDefinesEdit);
    settings.m_clang.m_packages = GetLines(m_pPackagesEdit);
    settings.m_clang.m_strStd = m_pStdEdit->text().trimmed().toStdString();
    settings.m_clang.m_strCompileCommands = m_pCompileCommandsEdit->text().trimmed().toStdString();
    settings.m_clang.m_bPlainComments = m_pPlainCommentsCheck->isChecked();
    const auto language = static_cast<EPageLanguage>(m_pPageLanguageCombo->currentData().toInt());
    // The compatible engine's pages keep their words.
    if (settings.m_nEngine == CImportSettings::ENGINE_CLANG &&
        language != settings.GetPageLanguage())
        settings.m_optPageLanguage = language;
    // A compatible-engine project keeps the default: it has no settings file.
    settings.m_nHelpCompiler = settings.m_nEngine == CImportSettings::ENGINE_CLANG
                                   ? static_cast<CImportSettings::EHelpCompiler>(
                                         m_pHelpCompilerCombo->currentData().toInt())
                                   : CImportSettings::HELP_COMPILER_QUILLMATE;
}

void CImportSettingsFields::UpdateEnabled()
{
    // The compatible engine reads none of the compiler's options, and its
    // projects keep the default help compiler.
    const bool bClang = m_pEngineCombo->currentData().toInt() == CImportSettings::ENGINE_CLANG;
    for (QWidget* field :
         std::initializer_list<QWidget*>{m_pIncludeDirsEdit, m_pDefinesEdit, m_pPackagesEdit,
                                         m_pStdEdit, m_pCompileCommandsEdit, m_pPlainCommentsCheck,
                                         m_pPageLanguageCombo, m_pHelpCompilerCombo})
        field->setEnabled(bClang);
}
