#include "CoreTextView.h"

#include <algorithm>
#include <vector>

#include <QCoreApplication>
#include <QRegularExpression>

#include "GbText.h"
#include "book/BookTexts.h"
#include "helpfiles/HelpFilesTexts.h"
#include "model/ModelTexts.h"
#include "platform/PlatformTexts.h"
#include "project/ProjectTexts.h"

namespace {

constexpr const char CONTEXT[] = "CoreText";

// The core's English lines, each with the Chinese the interface shows for
// it (and translates back to English). "%1".. stand for the numbers and
// names the line carries.
struct SEnglishLine
{
    const char* pszPattern;
    const char* pszText;
};

const SEnglishLine ENGLISH_LINES[] = {
    {"Parsing File(s)", QT_TRANSLATE_NOOP("CoreText", "分析源文件")},
    {"Parsing source file(s) completed.", QT_TRANSLATE_NOOP("CoreText", "源文件分析完成。")},
    {"Generating documents", QT_TRANSLATE_NOOP("CoreText", "产生文档")},
    {"Generation failed: %1 file(s) could not be written, %2 page(s) kept by the tracking rule.",
     QT_TRANSLATE_NOOP("CoreText", "产生失败：%1 个文件无法写入，%2 个页面按跟踪规则保留。")},
    {"Generation complete! %1 page(s) kept by the tracking rule.",
     QT_TRANSLATE_NOOP("CoreText", "产生完成！%1 个页面按跟踪规则保留。")},
    {"Generation complete!", QT_TRANSLATE_NOOP("CoreText", "产生完成！")},
    {"Generating Hhp, Hhc, Hhk file...",
     QT_TRANSLATE_NOOP("CoreText", "正在产生 Hhp、Hhc、Hhk 文件...")},
    {"Generating %1", QT_TRANSLATE_NOOP("CoreText", "正在产生 %1")},
    {"Completed.", QT_TRANSLATE_NOOP("CoreText", "完成。")},
    // The help compiler chmcmd's own lines, which the Log shows as they come.
    {"chmcmd, a CHM compiler. (c) 2010-2019 Free Pascal core.",
     QT_TRANSLATE_NOOP("CoreText",
                       "chmcmd：Free Pascal 的帮助编译器，(c) 2010-2019 Free Pascal core。")},
    {"Writing CHM %1", QT_TRANSLATE_NOOP("CoreText", "chmcmd 正在写入帮助文件 %1")},
    {"Note: Index items:%1", QT_TRANSLATE_NOOP("CoreText", "chmcmd 提示：索引共 %1 项")},
    {"Note: CHM has binary index",
     QT_TRANSLATE_NOOP("CoreText", "chmcmd 提示：帮助文件带有二进制索引")},
    {"Warning: File %1 does not exist",
     QT_TRANSLATE_NOOP("CoreText", "chmcmd 警告：文件 %1 不存在")},
    {"Warning: Found file %1 while scanning %2, but couldn't find it on disk",
     QT_TRANSLATE_NOOP("CoreText", "chmcmd 警告：%2 链接的文件 %1 在磁盘上找不到")},
    {"An unhandled exception occurred at %1:",
     QT_TRANSLATE_NOOP("CoreText", "chmcmd 出现未处理的异常，位置 %1：")},
    {"EFOpenError: Unable to open file %1: %2",
     QT_TRANSLATE_NOOP("CoreText", "chmcmd 无法打开文件 %1：%2")},
    // Any other line it begins so.
    {"Note: ", QT_TRANSLATE_NOOP("CoreText", "chmcmd 提示：")},
    {"Error: ", QT_TRANSLATE_NOOP("CoreText", "错误：")},
    {"Warning: ", QT_TRANSLATE_NOOP("CoreText", "警告：")},
};

struct SRule
{
    QRegularExpression pattern;
    // The longest fixed piece, looked for before the pattern is tried.
    QString literal;
    QString source;
    int nArgs = 0;
    bool bTwin = false;
};

// A text with "%s"/"%d" (twins) or "%1".. (English lines) as a pattern that
// captures what stands there, within one line.
SRule MakeRule(const QString& text, const QString& source, bool bTwin)
{
    static const QRegularExpression placeholder(QStringLiteral("%(?:s|d|u|zu|[1-9])"));
    SRule rule;
    QString pattern;
    qsizetype nLast = 0;
    auto addLiteral = [&](const QString& piece) {
        pattern += QRegularExpression::escape(piece);
        if (piece.size() > rule.literal.size())
            rule.literal = piece;
    };
    for (auto it = placeholder.globalMatch(text); it.hasNext();) {
        const QRegularExpressionMatch match = it.next();
        addLiteral(text.mid(nLast, match.capturedStart() - nLast));
        nLast = match.capturedEnd();
        // A placeholder at the end takes the rest of the line, not its CR.
        pattern +=
            nLast == text.size() ? QStringLiteral("([^\\r\\n]+)") : QStringLiteral("([^\\r\\n]+?)");
        ++rule.nArgs;
    }
    addLiteral(text.mid(nLast));
    // The English words stand at a line's start or after the banner's dashes.
    if (!bTwin)
        pattern = QStringLiteral("(?<=^|- )") + pattern;
    rule.pattern = QRegularExpression(pattern, QRegularExpression::MultilineOption);
    rule.source = source;
    rule.bTwin = bTwin;
    return rule;
}

const std::vector<SRule>& GetRules()
{
    static const std::vector<SRule> rules = [] {
        std::vector<SRule> made;
        std::vector<CTextTwin> twins;
        for (const auto& table :
             {std::vector<CTextTwin>(std::begin(PLATFORM_TEXTS), std::end(PLATFORM_TEXTS)),
              std::vector<CTextTwin>(std::begin(BOOK_TEXTS), std::end(BOOK_TEXTS)),
              std::vector<CTextTwin>(std::begin(MODEL_TEXTS), std::end(MODEL_TEXTS)),
              std::vector<CTextTwin>(std::begin(PROJECT_TEXTS), std::end(PROJECT_TEXTS)),
              std::vector<CTextTwin>(std::begin(HELPFILES_TEXTS), std::end(HELPFILES_TEXTS))})
            twins.insert(twins.end(), table.begin(), table.end());
        // Longer texts first, so that one holding a shorter one wins; the
        // shortest (a colon, a word) could stand inside a path or a title.
        std::stable_sort(twins.begin(), twins.end(), [](const CTextTwin& a, const CTextTwin& b) {
            return std::string_view(a.m_pszUtf8).size() > std::string_view(b.m_pszUtf8).size();
        });
        for (const CTextTwin& twin : twins) {
            const QString text = QString::fromUtf8(twin.m_pszUtf8).trimmed();
            if (text.size() < 4)
                continue;
            made.push_back(MakeRule(text, text, true));
        }
        // After the twins, some of which begin with the English "Error: ".
        for (const SEnglishLine& line : ENGLISH_LINES)
            made.push_back(MakeRule(QString::fromLatin1(line.pszPattern),
                                    QString::fromUtf8(line.pszText), false));
        return made;
    }();
    return rules;
}

bool IsTranslating()
{
    // The interface's own language is the sources' one unless a translator
    // turns a known text into another.
    static const char* const PROBE = ENGLISH_LINES[0].pszText;
    return QCoreApplication::translate(CONTEXT, PROBE) != QString::fromUtf8(PROBE);
}

} // namespace

QString CCoreTextView::Show(std::string_view gbText)
{
    return Show(FromGb(gbText));
}

QString CCoreTextView::Show(const QString& text)
{
    const bool bTranslating = IsTranslating();
    QString shown = text;
    for (const SRule& rule : GetRules()) {
        // The core's Chinese reads as it is in a Chinese interface.
        if (rule.bTwin && !bTranslating)
            continue;
        if (!shown.contains(rule.literal))
            continue;
        const QString translated = QCoreApplication::translate(CONTEXT, rule.source.toUtf8());
        // A twin without its English stays as the core wrote it.
        if (rule.bTwin && translated == rule.source)
            continue;
        QString result;
        qsizetype nLast = 0;
        for (auto it = rule.pattern.globalMatch(shown); it.hasNext();) {
            const QRegularExpressionMatch match = it.next();
            result += shown.mid(nLast, match.capturedStart() - nLast);
            QString piece = translated;
            for (int i = 1; i <= rule.nArgs; ++i)
                piece = piece.arg(match.captured(i));
            result += piece;
            nLast = match.capturedEnd();
        }
        result += shown.mid(nLast);
        shown = result;
    }
    return shown;
}
