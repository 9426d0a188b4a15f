#pragma once

#include <QWidget>

class DayGrid;
class QLabel;
class QToolButton;

// A section of the day overview: a framed panel with a title bar (a bold title and a toggle
// button), the section's grid, a bottom strip and a bevel. It collapses to its title bar and
// keeps the height it returns to. Its window gives it its height: the one it wants, or less
// where the window has no room, and the grid then scrolls.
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

    bool collapsed() const { return collapsed_; }
    // The title bar when collapsed, else the expanded height.
    int wantedHeight() const { return collapsed_ ? CollapsedHeight : expandedHeight_; }
    // The least it can show: the title bar when collapsed, else one row.
    int smallestHeight() const;
    // The height for the grid's rows becomes the expanded height.
    void fitRows();
    // Collapses an expanded section, expands a collapsed one.
    void toggleCollapsed();

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void setPicture();

    int expandedHeight_;
    bool collapsed_ = false;
};
