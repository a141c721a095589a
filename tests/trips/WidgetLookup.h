#pragma once
#include <QWidget>
#include <gtest/gtest.h>

// The named child of a window, failing the test when it is missing.
template <typename T>
T* Field(QWidget& window, const char* name)
{
    T* field = window.findChild<T*>(name);
    EXPECT_NE(field, nullptr) << name;
    return field;
}
