#pragma once

#include <QRect>
#include <QString>
#include <QWidget>

#include <utility>

// A component: an object with its name, by which the language files address it.
template <typename Component, typename... Args>
Component* Named(const char* name, Args&&... args)
{
    auto* component = new Component(std::forward<Args>(args)...);
    component->setObjectName(QString::fromLatin1(name));
    return component;
}

// A component of a form at its design position, which the language files may move.
template <typename Widget>
Widget* CreateComponent(QWidget* form, const char* name, const QRect& geometry)
{
    auto* widget = Named<Widget>(name, form);
    widget->setGeometry(geometry);
    return widget;
}
