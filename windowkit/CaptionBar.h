#pragma once

#include <QWidget>

// The title bar of a frameless window as the skin draws one: the window's caption on a band of
// the skin's accent colour, without buttons. Dragging it moves the window. Window managers
// decorate every framed window with a close button, which a window that only OK dismisses
// must not show.
class CaptionBar : public QWidget {
    Q_OBJECT
public:
    static constexpr int Height = 18;

    // Spans the top of the window, which should be frameless.
    explicit CaptionBar(QWidget* window);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QPoint grabOffset_;
};
