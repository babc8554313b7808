#pragma once
// The slate module's host window: the module's project copy with the
// take-off button ("Schieferaufmaß erzeugen") and a double click on a roof
// face that opens the settings dialog of the current covering kind.

#include <QPoint>

class TProjekt;
class TProjektViewer;

// Builds the take-off on a page writer of its own (A4, the company line as
// header, date and page in the footer), shows it in the print preview and
// offers "<name> Schieferaufmaß.pdf" in the PDF folder of the projects.
void SchieferAufmassPDF();
// The take-off button: the drawing surface is disabled meanwhile, and the
// whole drawing state is back afterwards, also when the drawing fails;
// then the window is drawn again.
void SchieferAufmassClick(TProjektViewer& viewer);
// A double click at the point (client coordinates of the drawing surface):
// the roof face there in its kind's dialog, then the window drawn again.
void SchieferFlaecheDblClick(TProjektViewer& viewer, const QPoint& punkt);
// Wires both commands into the window.
void RichteSchieferFensterEin(TProjektViewer& viewer);
// The window of a slate run (installed as SchieferFensterHook).
void ZeigeSchieferFenster(TProjekt& projekt);
