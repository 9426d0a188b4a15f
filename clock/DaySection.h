#pragma once

#include <QWidget>

class DayGrid;
class QLabel;
class QToolButton;

// A section of the day overview: a framed panel with a title bar (a bold title and a toggle
// button), the section's grid, a bottom strip and a bevel. It collapses to its title bar and
// keeps the height it returns to.
class DaySection : public QWidget {
    Q_OBJECT
public:
    // The names of the panel and its parts, as the language files address them.
    struct Names {
        const char* panel;
        const char* title;
        const char* toggle;
        const char* grid;
    };
    // Title bar and top frame.
    static constexpr int CollapsedHeight = 16;
    // The height beside the grid's rows: frame, title bar, bottom strip and bevel.
    static constexpr int FrameHeight = 25;

    DaySection(QWidget* form, const Names& names, const QString& caption, int columns, int designHeight);

    QLabel* title;
    QToolButton* toggle;
    DayGrid* grid;

    bool collapsed() const { return height() <= CollapsedHeight; }
    // The height for the grid's rows becomes the expanded height, applied unless collapsed.
    void fitRows();
    // Collapses an expanded section, expands a collapsed one.
    void toggleCollapsed();

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void setPicture();

    int expandedHeight_;
};
