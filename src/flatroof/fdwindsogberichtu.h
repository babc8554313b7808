#pragma once
// The report "Windsog Flachdach – Befestiger" of one flat-roof run: inputs,
// fastener values, the zone table, the velocity pressure and geometry, all
// messages and the protocol, as lines of the report kit.

#include "flatroof/fdwindsogu.h"

#include <QStringList>

class TPagePrinter;

extern const QString WFDBerichtTitel;

void WFDBerichtZeilen(QStringList& zeilen, const TWFDModell& modell, const TWFDRechnung& rechnung,
                      const QString& projektname);
void DruckeWFDBericht(TPagePrinter& drucker, const TWFDModell& modell, const TWFDRechnung& rechnung,
                      const QString& projektname);
