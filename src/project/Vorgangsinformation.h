#pragma once
// The process record an outside order system hands over with a project
// (element "Vorgangsinformation"): addresses by role, kind of process and
// document, the document history, dates, value, subject and process number.
// Only texts are taken; a missing element gives an empty text.

#include "project/Projekt.h"

#include <QByteArray>
#include <QString>
#include <array>
#include <utility>
#include <vector>

struct TVorgangsAdresse {
    bool Gefunden = false;
    // In the order of AdressFeldName.
    std::array<QString, AdressFelderAnzahl> Felder;
};

struct TVorgangsinformation {
    // In the order of AdressGruppenName: Kunde, Lieferung, Architekt.
    std::array<TVorgangsAdresse, AdressGruppenAnzahl> Adressen;
    QString Vorgangsart, Belegart;
    bool HatHistorie = false;
    // Kind of document and date, per entry of "Historie".
    std::vector<std::pair<QString, QString>> Historie;
    QString Erfassungsdatum, Auftragswert, Betreff;
    QString Vorgangsnummer;
};

// Reads the document; Exception with a German message when it is no XML or
// has no element "Vorgangsinformation".
TVorgangsinformation LeseVorgangsinformation(const QByteArray& xml);

// The process values that go straight to the project: kinds, history (only
// when the record has one), recording date and order value.
void UebernimmVorgangsinformation(TProjekt& projekt, const TVorgangsinformation& info);
