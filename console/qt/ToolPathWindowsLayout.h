#pragma once
// The plot window and the isometric window on screen. The images only show
// what is drawn on them; the plane views share their room through splitters
// and keep their drawing when it changes.
class TVGraphicsXYZ;
class TVIsometric;
class QWidget;

// Each builds its window's layout once and returns the window's widget.
QWidget* LayOutGraphicsWindow(TVGraphicsXYZ& window);
QWidget* LayOutIsometricWindow(TVIsometric& window);
