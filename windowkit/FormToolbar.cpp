/*
 * Makes a form's named toolbar with icons at the toolbar images' size, and appends auto-raised
 * named buttons whose icon is picked by index from ToolbarImages.
 */
#include "windowkit/FormToolbar.h"

#include "draw/ToolbarImages.h"
#include "windowkit/Components.h"

#include <QToolBar>
#include <QToolButton>

QToolBar* CreateFormToolbar(QWidget* form)
{
    auto* toolbar = Named<QToolBar>("ToolBar1", form);
    toolbar->setIconSize(QSize(ToolbarImage::Size, ToolbarImage::Size));
    return toolbar;
}

QToolButton* AddToolButton(QToolBar* toolbar, const char* name, int picture, const QString& hint)
{
    auto* button = Named<QToolButton>(name, toolbar);
    button->setIcon(ToolbarImages().at(picture));
    button->setToolTip(hint);
    button->setAutoRaise(true);
    toolbar->addWidget(button);
    return button;
}
