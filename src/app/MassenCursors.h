#pragma once
// The tool cursors of the drawing area: a table of numbered slots filled at
// start from the program's pictures; a tool's number is its cursor's slot.

#include <QCursor>
#include <QString>

// Loads every tool cursor into its slot; a missing picture falls back to
// the alternative name, else to the cross cursor.
void LoadCustomCursors();
// The cursor of a slot; the arrow for a slot never loaded.
QCursor ScreenCursor(int slot);
bool HasScreenCursor(int slot);
// Puts a cursor built at run time into a slot (the crosshair of slot 1).
void SetScreenCursor(int slot, const QCursor& cursor);
// The picture's resource name: ":/cursors/<NAME>.xpm". Its values line may
// carry the hot spot ("w h colours chars x y").
QCursor LoadCursorResource(const QString& name, bool* found = nullptr);
