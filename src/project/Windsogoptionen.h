#pragma once
// The wind-suction options of a project: one fixed record of 1861 bytes as
// the project stream carries it. Texts are short strings (a length byte and
// up to k Windows-1252 characters, the rest zero), numbers little-endian,
// switches one byte 0/1. The wind-suction calculation gives the fields
// their meaning; here they are only kept, read and written.

#include <QString>
#include <QtGlobal>
#include <array>

class TWindsogoptionen {
public:
    static constexpr int Groesse = 1861;

    // Where each field lies; texts with their greatest length.
    struct Text {
        int Offset;
        int Laenge;
    };
    static constexpr int Gesetzt = 0;
    static constexpr Text wsoPLZ{1, 10};
    static constexpr int wsoWindlastZone = 12;
    static constexpr Text wsoSchneelastZone{16, 10};
    static constexpr int wsoHoeheNN = 27;
    static constexpr int wsondtl = 31;
    static constexpr Text wsoEindeckung{32, 100};
    static constexpr int wsoEindeckungAbsIdx = 133;
    static constexpr Text wsoDeckbreiteMin{141, 100};
    static constexpr Text wsoDeckbreiteMax{242, 100};
    static constexpr Text wsoDecklaengeMin{343, 100};
    static constexpr Text wsoDecklaengeMax{444, 100};
    static constexpr Text wsoGewicht{545, 100};
    static constexpr Text wsoDBOGLinks{646, 100};
    static constexpr Text wsoDBOGRechts{747, 100};
    static constexpr int wsoUseSmallestRect = 848;
    static constexpr int wsoRoundUp = 849;
    static constexpr Text wsoOrt{850, 100};
    static constexpr Text wsoOrtsteil{951, 100};
    static constexpr Text wsoRegBez{1052, 100};
    static constexpr Text wsoKreis{1153, 100};
    static constexpr Text wsoLand{1254, 100};
    static constexpr Text wsoUserDeckbreite{1355, 100};
    static constexpr Text wsoUserDecklaenge{1456, 100};
    static constexpr Text wsoZiegelname{1557, 100};
    static constexpr int wsoOnlySummarized = 1658;
    static constexpr int wsoHerleitung = 1659;
    static constexpr int wsoEinzelflaechenAufmass = 1660;
    static constexpr int wsoGL = 1661;
    static constexpr int wsoStroemschicht = 1662;
    static constexpr int wsoKlammerGruppe = 1663;
    static constexpr int wsoPrintSeparateDrawingPage = 1664;
    static constexpr int wsoKlammerkraft = 1665;
    static constexpr int wsoFachregelKlammer = 1673;
    static constexpr Text wsoKlammerbezeichnung{1674, 30};
    static constexpr int wsoFreigabe = 1705;
    static constexpr int wsoHerleitungJedeFlaeche = 1706;
    static constexpr int Reserviert = 1707; // 154 bytes, zero

    std::array<quint8, Groesse> Daten{};

    // The options of a new project: not set, smallest rectangle and flow
    // layer on, everything else zero.
    static TWindsogoptionen Standard();

    bool IstGesetzt() const { return Daten[Gesetzt] != 0; }

    quint8 Byte(int offset) const { return Daten[size_t(offset)]; }
    void SetByte(int offset, quint8 value) { Daten[size_t(offset)] = value; }
    bool Schalter(int offset) const { return Byte(offset) != 0; }
    void SetSchalter(int offset, bool value) { SetByte(offset, value ? 1 : 0); }
    qint32 Int32(int offset) const;
    void SetInt32(int offset, qint32 value);
    qint64 Int64(int offset) const;
    void SetInt64(int offset, qint64 value);
    double Double(int offset) const;
    void SetDouble(int offset, double value);
    // A length byte above the field's length reads only as far as the field.
    QString Lies(Text feld) const;
    // Cut to the field's length; characters behind the text zero.
    void Setze(Text feld, const QString& text);

    bool operator==(const TWindsogoptionen&) const = default;
};
