#pragma once
// Widgets that change often and paint over what their parents draw.
//
// PaintOwnUnderlay: the widget keeps a picture of what its parents show
// under it and is opaque, so that a change of its own repaints only itself.
// Otherwise Qt repaints the parents under it first, a group box's frame from
// the style's scaled pixmaps, which cost more than a label's text (and
// started Qt's image threads). The picture is taken again when the widget's
// place or size, one of its parents' sizes, the palette, the style or the
// font changed.
//
// PaintTextFromCells: the same for a label that shows a number in a
// fixed-pitch font, right-aligned, on one line, and whose text changes many
// times a second (a position while the axes move): each character at each
// place from the right is drawn once, by a label of the same font, palette,
// size and alignment, into a cell of its own over the picture (a character's
// cells for all places at once, in two drawings); a new text is then put
// together from those cells into an image the label keeps, where only the
// columns of the characters that changed are copied again, and the label
// paints that image. Laying out, shaping and blending the glyphs of every new
// text cost more than the rest of the console's work while a program ran.
// Any other text is drawn by the label itself.
class QLabel;
class QObject;
class QWidget;

// Each returns the object that paints, a child of the widget: deleting it
// leaves the widget to Qt's own painting again.
QObject* PaintOwnUnderlay(QWidget& widget);
QObject* PaintTextFromCells(QLabel& label);
// How many times the label was drawn to make its cells so far.
int TextCellDrawings(const QObject& cells);
