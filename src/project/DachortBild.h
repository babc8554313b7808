#pragma once
// The picture of a roof location on the manual-quantities page.

#include <QString>

// The name names one file of the picture folder: not empty, no folder
// separator, no "..", no control character. Aliases come from project
// files, so a name is never trusted to stay inside the folder.
bool IstDachortBildname(const QString& dachort);
// "<base folder>Tegmora/Grafik/dachorte/<roof location>.jpg", else ".png",
// names matched without regard to case; empty when none or the name is unsafe.
QString DachortBildDatei(const QString& dachort);
