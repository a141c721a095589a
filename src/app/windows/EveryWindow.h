#pragma once
#include <QString>
#include <QWidget>
#include <functional>
#include <memory>
#include <vector>

// Every window of the program, each made as the program makes it, on the records of the open bases
// (the first person, trip and journal entry of each kind). A new window joins this list: the test of
// the windows' sizes (tests/app/EveryWindowFitsTest.cpp) opens each one on every supported screen
// and finds window classes that are missing here.
struct OpenedWindow {
    std::shared_ptr<void> keep;      // what the window works on, freed after it
    std::unique_ptr<QWidget> window;
};

struct WindowOpener {
    QString windowClass;  // as in its header
    QString variant;      // what this opening shows, when a class opens more than one way
    std::function<OpenedWindow()> open;
};

const std::vector<WindowOpener>& EveryWindow();
