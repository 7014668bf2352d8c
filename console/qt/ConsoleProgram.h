#pragma once
// What either edition's program does once its windows are made and its main
// window laid out.
class ConsoleWindows;
class QWidget;

// Shows the main window over the whole screen; its first activation, which
// brings the machine up, follows once the message loop runs.
void ShowConsole(ConsoleWindows& windows, QWidget& mainWindow);

// ShowConsole, then the message loop until the console is closed.
int RunConsole(ConsoleWindows& windows, QWidget& mainWindow);
