#pragma once
// The slate module's settings of one roof face and the fixed tables they
// index: the sortings with their stone sizes and the covering directions.
// A face keeps the settings as item 0 of its module data under the slate
// module's id; item 1 is the list of its pieces.

#include "cad/cadtypes.h"

#include <QString>
#include <array>

// The sortings: bit i of `Sortierungen` stands for name i.
inline constexpr int kSchieferSortierungen = 8;
const std::array<QString, kSchieferSortierungen>& SortierungsNamen();
// Height and width of each sorting's stone in cm.
struct TSortierungsGroesse {
    double Hoehe;
    double Breite;
};
const std::array<TSortierungsGroesse, kSchieferSortierungen>& SortierungsGroessen();
// "Links" (0) and "Rechts" (1); the index is `Deckrichtung`.
const std::array<QString, 2>& DeckrichtungsNamen();

class TAltdeutschFlaechenInfo : public TCADBase {
    QIV_CLASS(TAltdeutschFlaechenInfo, TCADBase)
public:
    static constexpr quint8 ClassVersion = 5;

    quint8 Deckrichtung = 1;
    double Gebindesteigung = 0;
    quint8 Sortierungen = 0;
    double AnteilSortierung1 = 0;
    double AnteilSortierung2 = 0;
    // Universal
    double Fersenversatz = 5.0;
    double GewaehlteHoehenueberdeckung = -1.0;
    quint8 Bogenformat = 0;
    // Schuppen
    qint32 SteinQualitaet = 0;
    QString Schuppengroesse;
    // Rechteck
    qint32 Steinformat = -1;
    double ErforderlicheHoehenueberdeckung = -1.0;
    QString Steingroesse;
    qint32 Fugenbreite = 1;
    // Spitzwinkel; the default is written without the blank of the list's
    // entries, so a dialog finds nothing and selects the first.
    QString Spitzwinkelformat = QStringLiteral("Nr.1 (47 x 31)");

    void Load(TQivWriteReader& reader) override;
    void Save(TQivWriteReader& writer) override;
    [[nodiscard]] TCADBase* Clone() override;
    void Assign(TCADBase& source) override;

    bool GleicheEinstellungen(const TAltdeutschFlaechenInfo& other) const;
};

// The face's settings (item 0 of its slate module data); none when the face
// has none yet.
TAltdeutschFlaechenInfo* GetSchieferInfo(TCADBase& flaeche);
// The face's settings, created with defaults (and item 0 made) when absent;
// the caller writes them back with SaveModulDatenObjekt.
TAltdeutschFlaechenInfo& SchieferInfo(TCADBase& flaeche);

// Unit start: the settings class joins the stream registry before any
// project is read.
void SchiefertypesInitialization();
