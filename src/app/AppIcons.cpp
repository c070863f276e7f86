#include "AppIcons.h"

#include <functional>
#include <map>

#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

#include "CommandIds.h"

namespace {

using PaintFn = std::function<void(QPainter&)>;

// Each picture is drawn on a 16 x 16 (or 18 x 18) grid and rendered at 1x and
// 2x so that high-density screens get crisp lines.
QIcon Render(int nSize, const PaintFn& paint)
{
    QIcon icon;
    for (int scale : {1, 2}) {
        QPixmap pixmap(nSize * scale, nSize * scale);
        pixmap.fill(Qt::transparent);
        QPainter painter(&pixmap);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.scale(scale, scale);
        paint(painter);
        painter.end();
        pixmap.setDevicePixelRatio(scale);
        icon.addPixmap(pixmap);
    }
    return icon;
}

void Page(QPainter& p, const QRectF& r, const QColor& fill = Qt::white)
{
    const qreal fold = 4;
    QPainterPath path;
    path.moveTo(r.left(), r.top());
    path.lineTo(r.right() - fold, r.top());
    path.lineTo(r.right(), r.top() + fold);
    path.lineTo(r.right(), r.bottom());
    path.lineTo(r.left(), r.bottom());
    path.closeSubpath();
    p.setPen(QPen(QColor(90, 90, 100), 1));
    p.setBrush(fill);
    p.drawPath(path);
    QPainterPath corner;
    corner.moveTo(r.right() - fold, r.top());
    corner.lineTo(r.right() - fold, r.top() + fold);
    corner.lineTo(r.right(), r.top() + fold);
    p.setBrush(QColor(220, 220, 228));
    p.drawPath(corner);
}

void TextLines(QPainter& p, qreal left, qreal top, qreal width, int nLines,
               const QColor& colour = QColor(120, 140, 190))
{
    p.setPen(QPen(colour, 1));
    for (int i = 0; i < nLines; ++i)
        p.drawLine(QPointF(left, top + i * 2.5), QPointF(left + width, top + i * 2.5));
}

void Arrow(QPainter& p, bool bUp)
{
    QPainterPath path;
    if (bUp) {
        path.moveTo(8, 2);
        path.lineTo(14, 8.5);
        path.lineTo(10.5, 8.5);
        path.lineTo(10.5, 14);
        path.lineTo(5.5, 14);
        path.lineTo(5.5, 8.5);
        path.lineTo(2, 8.5);
    } else {
        path.moveTo(8, 14);
        path.lineTo(14, 7.5);
        path.lineTo(10.5, 7.5);
        path.lineTo(10.5, 2);
        path.lineTo(5.5, 2);
        path.lineTo(5.5, 7.5);
        path.lineTo(2, 7.5);
    }
    path.closeSubpath();
    p.setPen(QPen(QColor(20, 90, 40), 1));
    p.setBrush(QColor(60, 170, 80));
    p.drawPath(path);
}

void Badge(QPainter& p, const QPointF& centre, const QColor& colour, bool bPlus)
{
    p.setPen(QPen(Qt::white, 1));
    p.setBrush(colour);
    p.drawEllipse(centre, 4, 4);
    p.setPen(QPen(Qt::white, 1.6));
    p.drawLine(centre + QPointF(-2.2, bPlus ? 0 : -2.2), centre + QPointF(2.2, bPlus ? 0 : 2.2));
    if (bPlus)
        p.drawLine(centre + QPointF(0, -2.2), centre + QPointF(0, 2.2));
    else
        p.drawLine(centre + QPointF(-2.2, 2.2), centre + QPointF(2.2, -2.2));
}

void Letter(QPainter& p, const QRectF& r, const QString& text, const QColor& colour, int nPixel)
{
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPixelSize(nPixel);
    font.setBold(true);
    p.setFont(font);
    p.setPen(colour);
    p.drawText(r, Qt::AlignCenter, text);
}

// --- contents tree -------------------------------------------------------

void PaintBook(QPainter& p)
{
    // A closed book with a page stack: a chapter that holds other nodes.
    p.setPen(QPen(QColor(30, 60, 120), 1));
    p.setBrush(QColor(245, 245, 235));
    p.drawRect(QRectF(4.5, 2.5, 11, 14));
    p.setBrush(QColor(50, 100, 180));
    p.drawRect(QRectF(2.5, 1.5, 11, 14));
    p.setBrush(QColor(30, 70, 140));
    p.drawRect(QRectF(2.5, 1.5, 2.5, 14));
    p.setPen(QPen(QColor(230, 200, 90), 1));
    p.drawLine(QPointF(7, 5.5), QPointF(11.5, 5.5));
    p.drawLine(QPointF(7, 7.5), QPointF(11.5, 7.5));
}

void PaintChapterPage(QPainter& p)
{
    Page(p, QRectF(3.5, 1.5, 11, 15));
    TextLines(p, 5.5, 6, 6, 4);
}

void PaintClass(QPainter& p)
{
    p.setPen(QPen(QColor(150, 90, 10), 1));
    p.setBrush(QColor(240, 170, 40));
    p.drawRoundedRect(QRectF(2.5, 2.5, 13, 13), 2.5, 2.5);
    Letter(p, QRectF(2.5, 2.5, 13, 13), QStringLiteral("C"), Qt::white, 11);
}

void PaintFunction(QPainter& p)
{
    QPainterPath diamond;
    diamond.moveTo(9, 2);
    diamond.lineTo(16, 9);
    diamond.lineTo(9, 16);
    diamond.lineTo(2, 9);
    diamond.closeSubpath();
    QLinearGradient gradient(2, 2, 16, 16);
    gradient.setColorAt(0, QColor(200, 120, 230));
    gradient.setColorAt(1, QColor(110, 40, 150));
    p.setPen(QPen(QColor(80, 20, 110), 1));
    p.setBrush(gradient);
    p.drawPath(diamond);
}

void PaintUnchecked(QPainter& p)
{
    // Left out of generation, contents and index: a greyed page, struck out.
    Page(p, QRectF(3.5, 1.5, 11, 15), QColor(235, 235, 235));
    TextLines(p, 5.5, 6, 6, 4, QColor(190, 190, 190));
    p.setPen(QPen(QColor(200, 40, 40), 1.8));
    p.drawLine(QPointF(4, 14), QPointF(14, 4));
}

// --- toolbar ---------------------------------------------------------------

void PaintNew(QPainter& p)
{
    Page(p, QRectF(3.5, 1.5, 10, 13));
}

void PaintOpen(QPainter& p)
{
    p.setPen(QPen(QColor(140, 100, 20), 1));
    p.setBrush(QColor(240, 200, 90));
    p.drawRect(QRectF(1.5, 4.5, 11, 9));
    p.drawRect(QRectF(1.5, 3, 5, 2));
    QPainterPath front;
    front.moveTo(3.5, 7.5);
    front.lineTo(15, 7.5);
    front.lineTo(12.5, 13.5);
    front.lineTo(1.5, 13.5);
    front.closeSubpath();
    p.setBrush(QColor(250, 225, 130));
    p.drawPath(front);
}

void PaintSave(QPainter& p)
{
    p.setPen(QPen(QColor(20, 40, 90), 1));
    p.setBrush(QColor(60, 90, 170));
    p.drawRoundedRect(QRectF(1.5, 1.5, 13, 13), 1, 1);
    p.setBrush(Qt::white);
    p.drawRect(QRectF(4, 1.5, 8, 5));
    p.setBrush(QColor(200, 200, 210));
    p.drawRect(QRectF(4, 9.5, 8, 5));
}

void PaintCut(QPainter& p)
{
    p.setPen(QPen(QColor(60, 60, 60), 1.3));
    p.drawLine(QPointF(5, 2), QPointF(10.5, 10));
    p.drawLine(QPointF(11, 2), QPointF(5.5, 10));
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(QColor(190, 30, 30), 1.4));
    p.drawEllipse(QPointF(4.5, 12), 2.3, 2.3);
    p.drawEllipse(QPointF(11.5, 12), 2.3, 2.3);
}

void PaintCopy(QPainter& p)
{
    Page(p, QRectF(1.5, 1.5, 8, 10));
    Page(p, QRectF(6.5, 4.5, 8, 10));
    TextLines(p, 8, 8.5, 4, 2);
}

void PaintPaste(QPainter& p)
{
    p.setPen(QPen(QColor(110, 70, 20), 1));
    p.setBrush(QColor(200, 150, 80));
    p.drawRoundedRect(QRectF(1.5, 2.5, 10, 12), 1, 1);
    p.setBrush(QColor(180, 180, 180));
    p.drawRect(QRectF(4, 1.5, 5, 2.5));
    Page(p, QRectF(6.5, 6.5, 8, 8));
}

void PaintPrint(QPainter& p)
{
    Page(p, QRectF(4.5, 1.5, 7, 6));
    p.setPen(QPen(QColor(60, 60, 70), 1));
    p.setBrush(QColor(170, 170, 180));
    p.drawRoundedRect(QRectF(1.5, 6.5, 13, 6), 1, 1);
    p.setBrush(Qt::white);
    p.drawRect(QRectF(4.5, 10.5, 7, 4));
    p.setPen(QPen(QColor(40, 160, 60), 1));
    p.drawPoint(QPointF(12.5, 8.5));
}

void PaintHelpFiles(QPainter& p)
{
    // The help project: a book with a question mark.
    p.setPen(QPen(QColor(20, 80, 60), 1));
    p.setBrush(QColor(40, 150, 120));
    p.drawRect(QRectF(2.5, 1.5, 11, 13));
    p.setBrush(QColor(20, 100, 80));
    p.drawRect(QRectF(2.5, 1.5, 2.5, 13));
    Letter(p, QRectF(5, 1.5, 9, 13), QStringLiteral("?"), Qt::white, 10);
}

void PaintCompileHelp(QPainter& p)
{
    // The compiled book: the help project's book with a gear-like cog.
    PaintHelpFiles(p);
    p.setPen(QPen(QColor(90, 60, 10), 1));
    p.setBrush(QColor(240, 190, 40));
    p.drawEllipse(QRectF(8.5, 8.5, 6.5, 6.5));
    p.setBrush(QColor(90, 60, 10));
    p.drawEllipse(QRectF(10.75, 10.75, 2, 2));
}

void PaintGenerate(QPainter& p)
{
    // Pages from the tree: a page with a spark.
    Page(p, QRectF(1.5, 1.5, 10, 13));
    TextLines(p, 3.5, 5.5, 5, 4);
    QPainterPath bolt;
    bolt.moveTo(12.5, 4);
    bolt.lineTo(9.5, 10);
    bolt.lineTo(12, 10);
    bolt.lineTo(10.5, 15);
    bolt.lineTo(15, 8);
    bolt.lineTo(12.5, 8);
    bolt.lineTo(14.5, 4);
    bolt.closeSubpath();
    p.setPen(QPen(QColor(170, 110, 0), 0.8));
    p.setBrush(QColor(255, 200, 30));
    p.drawPath(bolt);
}

void PaintAddFile(QPainter& p)
{
    Page(p, QRectF(1.5, 1.5, 10, 13));
    TextLines(p, 3.5, 5.5, 5, 3);
    Badge(p, QPointF(11.5, 11.5), QColor(40, 150, 60), true);
}

void PaintRemoveFile(QPainter& p)
{
    Page(p, QRectF(1.5, 1.5, 10, 13));
    TextLines(p, 3.5, 5.5, 5, 3);
    Badge(p, QPointF(11.5, 11.5), QColor(200, 40, 40), false);
}

void PaintAbout(QPainter& p)
{
    p.setPen(QPen(QColor(20, 60, 140), 1));
    p.setBrush(QColor(60, 120, 210));
    p.drawEllipse(QRectF(1.5, 1.5, 13, 13));
    Letter(p, QRectF(1.5, 1.5, 13, 13), QStringLiteral("?"), Qt::white, 10);
}

void PaintProgram(QPainter& p, int nSize)
{
    const qreal s = nSize / 64.0;
    p.scale(s, s);
    QLinearGradient gradient(0, 0, 64, 64);
    gradient.setColorAt(0, QColor(40, 120, 170));
    gradient.setColorAt(1, QColor(20, 60, 110));
    p.setPen(Qt::NoPen);
    p.setBrush(gradient);
    p.drawRoundedRect(QRectF(2, 2, 60, 60), 12, 12);
    // A page and a quill.
    p.setBrush(QColor(250, 250, 245));
    p.drawRoundedRect(QRectF(14, 10, 30, 42), 3, 3);
    p.setPen(QPen(QColor(150, 170, 200), 2.5));
    for (int i = 0; i < 5; ++i)
        p.drawLine(QPointF(19, 20 + i * 6.5), QPointF(39 - (i % 2) * 6, 20 + i * 6.5));
    QPainterPath quill;
    quill.moveTo(56, 6);
    quill.cubicTo(40, 12, 30, 30, 26, 52);
    quill.cubicTo(36, 36, 48, 28, 56, 6);
    p.setPen(QPen(QColor(120, 60, 10), 1.2));
    p.setBrush(QColor(245, 180, 60));
    p.drawPath(quill);
}

} // namespace

QIcon CAppIcons::GetTreeIcon(int nImage)
{
    static std::map<int, QIcon> s_cache;
    auto it = s_cache.find(nImage);
    if (it != s_cache.end())
        return it->second;
    PaintFn paint;
    switch (nImage) {
    case TREE_CHAPTER_WITH_CHILDREN:
        paint = PaintBook;
        break;
    case TREE_CHAPTER:
        paint = PaintChapterPage;
        break;
    case TREE_CLASS:
        paint = PaintClass;
        break;
    case TREE_FUNCTION:
        paint = PaintFunction;
        break;
    case TREE_UNCHECKED:
        paint = PaintUnchecked;
        break;
    default:
        return {};
    }
    QIcon icon = Render(TREE_IMAGE_SIZE, paint);
    s_cache.emplace(nImage, icon);
    return icon;
}

QIcon CAppIcons::GetCommandIcon(int nCommandId)
{
    static const std::map<int, PaintFn> s_painters = {
        {ID_FILE_NEW, PaintNew},
        {ID_FILE_OPEN, PaintOpen},
        {ID_FILE_SAVE, PaintSave},
        {ID_EDIT_CUT, PaintCut},
        {ID_EDIT_COPY, PaintCopy},
        {ID_EDIT_PASTE, PaintPaste},
        {ID_FILE_PRINT, PaintPrint},
        {ID_GENERATE_HELP_FILES, PaintHelpFiles},
        {ID_COMPILE_HELP, PaintCompileHelp},
        {ID_GENERATE_DOC, PaintGenerate},
        {ID_MOVE_UP, [](QPainter& p) { Arrow(p, true); }},
        {ID_MOVE_DOWN, [](QPainter& p) { Arrow(p, false); }},
        {ID_ADD_FILES, PaintAddFile},
        {ID_REMOVE_FILE, PaintRemoveFile},
        {ID_APP_ABOUT, PaintAbout},
    };
    auto it = s_painters.find(nCommandId);
    if (it == s_painters.end())
        return {};
    return Render(16, it->second);
}

QIcon CAppIcons::GetProgramIcon()
{
    QIcon icon;
    for (int nSize : {16, 24, 32, 48, 64, 128, 256}) {
        QPixmap pixmap(nSize, nSize);
        pixmap.fill(Qt::transparent);
        QPainter painter(&pixmap);
        painter.setRenderHint(QPainter::Antialiasing);
        PaintProgram(painter, nSize);
        painter.end();
        icon.addPixmap(pixmap);
    }
    return icon;
}
