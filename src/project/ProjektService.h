#pragma once
// Small services of the project that the main window and the modules call.

#include <QImage>
#include <QString>

class TProjekt;

// The folder for the project's files: the base data folder followed by
// "CAD/Projekte". The one place the main window takes it from.
QString ReadVorgangsinformation(TProjekt* projekt);

// The icon of the standing-seam panel-layout tool (32 x 32); false when the
// picture could not be read.
bool LoadSchareneinteilungIcon(QImage& bild);
