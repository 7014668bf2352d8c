#pragma once
// What either edition's program does once its windows are made and its main
// window laid out.
class ConsoleWindows;
class QWidget;

// Shows the main window over the whole screen, brings the machine up on its
// first activation and runs the message loop until the console is closed.
int RunConsole(ConsoleWindows& windows, QWidget& mainWindow);
