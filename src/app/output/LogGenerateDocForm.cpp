#include "LogGenerateDocForm.h"

#include <QPlainTextEdit>

CLogGenerateDocForm::CLogGenerateDocForm(QWidget* parent) : CLogPaneForm(TEXT_LIMIT, parent)
{
    setObjectName(QStringLiteral("LogGenerateDocForm"));
    QFont font = GetEdit()->font();
    font.setFamilies({QStringLiteral("MS Sans Serif"), QStringLiteral("Noto Sans CJK SC"),
                      QStringLiteral("sans-serif")});
    font.setPointSize(9);
    GetEdit()->setFont(font);
}
