#pragma once
#include <QString>

// Gives a new widget its element name (the name tests and remembered settings find it by).
template <typename T>
T* Named(T* widget, const QString& name)
{
    widget->setObjectName(name);
    return widget;
}
