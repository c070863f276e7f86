#include "OutputForm.h"

#include <QPlainTextEdit>

COutputForm::COutputForm(QWidget* parent) : CLogPaneForm(TEXT_LIMIT, parent)
{
    setObjectName(QStringLiteral("OutputForm"));
    QFont font = GetEdit()->font();
    font.setFamilies({QStringLiteral("SimSun"), QStringLiteral("Noto Sans Mono CJK SC"),
                      QStringLiteral("Noto Sans CJK SC"), QStringLiteral("monospace")});
    font.setPointSize(9);
    GetEdit()->setFont(font);
}
