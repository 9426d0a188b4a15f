/*
 * Draws a title bar as a child widget at the top of a window. It paints a gradient band with the
 * window's title in bold, cut short with an ellipsis when too long. It moves the window on a
 * left-button drag, preferring the window manager's own move. An event filter on the window makes
 * the bar repaint when the title changes and keeps it as wide as the window.
 */
#include "windowkit/CaptionBar.h"

#include <QEvent>
#include <QLinearGradient>
#include <QMouseEvent>
#include <QPainter>
#include <QWindow>

namespace {

const QColor Accent(0x7a, 0x96, 0x30);
const QColor AccentDark(0x4d, 0x61, 0x14);
constexpr int TextIndent = 6;

}  // namespace

CaptionBar::CaptionBar(QWidget* window) : QWidget(window)
{
    setObjectName(QStringLiteral("CaptionBar"));
    // The bar starts at the window's top-left corner, as wide as the window and Height pixels
    // tall. Later resizes come through the event filter.
    setGeometry(0, 0, window->width(), Height);
    QFont bold = font();
    bold.setBold(true);
    setFont(bold);
    // The filter makes the window's title changes and resizes reach this bar.
    window->installEventFilter(this);
}

void CaptionBar::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    QLinearGradient band(0, 0, 0, height());
    band.setColorAt(0, Accent);
    band.setColorAt(1, AccentDark);
    painter.fillRect(rect(), band);
    painter.setPen(Qt::white);
    const QRect text = rect().adjusted(TextIndent, 0, -TextIndent, 0);
    // The title is elided to the band's width less 6 pixels on each side.
    painter.drawText(text, Qt::AlignVCenter | Qt::AlignLeft,
                     fontMetrics().elidedText(window()->windowTitle(), Qt::ElideRight, text.width()));
}

void CaptionBar::mousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton)
        return;
    // The window manager moves the window where it can; elsewhere it follows the mouse.
    if (QWindow* handle = window()->windowHandle(); handle && handle->startSystemMove())
        return;
    // The offset between the pointer and the window's corner is kept, so the window does not jump
    // to the pointer while it follows the mouse.
    grabOffset_ = event->globalPosition().toPoint() - window()->pos();
}

void CaptionBar::mouseMoveEvent(QMouseEvent* event)
{
    // The window follows only while the left button is held.
    if (event->buttons() & Qt::LeftButton)
        window()->move(event->globalPosition().toPoint() - grabOffset_);
}

bool CaptionBar::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == window()) {
        if (event->type() == QEvent::WindowTitleChange)
            update();
        else if (event->type() == QEvent::Resize)
            resize(window()->width(), Height);
    }
    // The base result is returned, so the window's events still reach the window.
    return QWidget::eventFilter(watched, event);
}
