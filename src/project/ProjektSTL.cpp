// Triangle model export of the project (STL, OBJ, MTL).
#include "project/ProjektSTL.h"

#include "building/Dach.h"
#include "building/Kamin.h"
#include "cad/Flaeche.h"
#include "cad/Vektor3.h"
#include "foundation/PascalFormat.h"
#include "foundation/SafeSave.h"
#include "project/Projekt.h"

#include <QDir>
#include <QFileInfo>
#include <QIODevice>
#include <cmath>
#include <memory>

namespace {

// Adding 0.0 turns a negative zero into a positive one, so a flat normal
// reads "0.000000" and not "-0.000000".
QByteArray dreiZahlen(const char* vorsatz, const RPunkt& p)
{
    return Format(QString::fromLatin1(vorsatz) + QStringLiteral(" %.6f %.6f %.6f"),
                  {p.X + 0.0, p.Y + 0.0, p.Z + 0.0}, TFormatSettings::Invariant())
               .toLatin1()
           + "\r\n";
}

// The cap of a chimney: the second corner of each of its first four areas.
std::unique_ptr<TFlaeche> kaminDeckel(TKamin& kamin)
{
    std::vector<RPunkt> ecken;
    for (TFlaeche* f : FlaechenIn(kamin)) {
        if (ecken.size() == 4)
            break;
        if (f->Count() > 1)
            if (TPunkt* p = f->Punkt(1))
                ecken.push_back(p->GetPosition());
    }
    if (ecken.size() < 3)
        return nullptr;
    return CreateFromArray<TFlaeche>(ecken, ftWand, itNone, 0);
}

} // namespace

std::vector<TSTLFlaeche> STLDreiecksmenge(TDach& dach, double skala)
{
    TCADBase behaelter;
    if (auto* kamin = dynamic_cast<TKamin*>(&dach))
        if (auto deckel = kaminDeckel(*kamin))
            behaelter.Add(deckel.release());
    for (TFlaeche* f : FlaechenIn(dach))
        behaelter.Add(f->Clone());
    behaelter.SkalierenUmUrsprung(skala, skala, skala);

    const std::vector<TFlaeche*> flaechen = FlaechenIn(behaelter);
    RPunkt zentrum{0, 0, 0};
    int ecken = 0;
    for (TFlaeche* f : flaechen)
        for (int i = 0; i < f->Count(); ++i)
            if (TPunkt* p = f->Punkt(i)) {
                zentrum = {zentrum.X + p->X, zentrum.Y + p->Y, zentrum.Z + p->Z};
                ++ecken;
            }
    if (ecken > 0)
        zentrum = {zentrum.X / ecken, zentrum.Y / ecken, zentrum.Z / ecken};

    std::vector<TSTLFlaeche> ergebnis;
    ergebnis.reserve(flaechen.size());
    for (TFlaeche* f : flaechen) {
        TSTLFlaeche& ziel = ergebnis.emplace_back();
        ziel.Dach = f->Typ == ftDach;
        f->Einzelflaechen.reset();
        f->ZerlegeInEinzelflaechen(true, false);
        if (!f->Einzelflaechen)
            continue;
        for (int i = 0; i < f->Einzelflaechen->Count(); ++i) {
            TCADBase* einzel = f->Einzelflaechen->Child(i);
            if (!einzel || einzel->Count() < 3)
                continue;
            auto ecke = [einzel](int k) {
                auto* p = dynamic_cast<TPunkt*>(einzel->Child(k));
                return p ? p->GetPosition() : RPunkt{0, 0, 0};
            };
            for (int k = 2; k < einzel->Count(); ++k) {
                TSTLDreieck d{ecke(k), ecke(k - 1), ecke(0), {}};
                d.Normale = Kreuzprodukt(VektorDifferenz(d.B, d.A), VektorDifferenz(d.C, d.A));
                double test;
                if (ziel.Dach) {
                    test = d.Normale.Z;
                } else {
                    const RPunkt mitte{(d.A.X + d.B.X + d.C.X) / 3, (d.A.Y + d.B.Y + d.C.Y) / 3,
                                       (d.A.Z + d.B.Z + d.C.Z) / 3};
                    test = Skalarprodukt(d.Normale, VektorDifferenz(mitte, zentrum));
                }
                if (test < 0) {
                    std::swap(d.B, d.C);
                    d.Normale = {-d.Normale.X, -d.Normale.Y, -d.Normale.Z};
                }
                d.Normale = Normiert(d.Normale, 1e-12);
                ziel.Dreiecke.push_back(d);
            }
        }
    }
    return ergebnis;
}

namespace {

template <class Action>
void jedesGebaeude(TProjekt& projekt, Action action)
{
    for (int i = 0; i < projekt.Count(); ++i)
        if (auto* dach = dynamic_cast<TDach*>(projekt.Child(i)))
            action(*dach);
}

} // namespace

QByteArray ProjektAlsSTL(TProjekt& projekt, double skala)
{
    QByteArray text = "solid Lirbo_Model\r\n";
    jedesGebaeude(projekt, [&](TDach& dach) {
        for (const TSTLFlaeche& f : STLDreiecksmenge(dach, skala))
            for (const TSTLDreieck& d : f.Dreiecke) {
                text += dreiZahlen("  facet normal", d.Normale);
                text += "    outer loop\r\n";
                text += dreiZahlen("      vertex", d.A);
                text += dreiZahlen("      vertex", d.B);
                text += dreiZahlen("      vertex", d.C);
                text += "    endloop\r\n  endfacet\r\n";
            }
    });
    text += "endsolid Lirbo_Model\r\n";
    return text;
}

QByteArray ProjektAlsOBJ(TProjekt& projekt, const QString& mtlName, double skala)
{
    QByteArray text = "# Lirbo OBJ-Export\r\n";
    if (!mtlName.isEmpty())
        text += "mtllib " + QFileInfo(mtlName).fileName().toUtf8() + "\r\n";
    text += "o Lirbo_Model\r\n";
    int gruppe = 0;
    qint64 geschrieben = 0;
    jedesGebaeude(projekt, [&](TDach& dach) {
        for (const TSTLFlaeche& f : STLDreiecksmenge(dach, skala)) {
            ++gruppe;
            text += f.Dach ? "g Dachflaeche_" + QByteArray::number(gruppe) + "\r\nusemtl Dach\r\n"
                           : "g Wand_" + QByteArray::number(gruppe) + "\r\nusemtl Wand\r\n";
            for (const TSTLDreieck& d : f.Dreiecke) {
                text += dreiZahlen("v", d.A);
                text += dreiZahlen("v", d.B);
                text += dreiZahlen("v", d.C);
            }
            for (size_t i = 0; i < f.Dreiecke.size(); ++i) {
                const qint64 erste = geschrieben + 1;
                text += "f " + QByteArray::number(erste) + ' ' + QByteArray::number(erste + 1) + ' '
                        + QByteArray::number(erste + 2) + "\r\n";
                geschrieben += 3;
            }
        }
    });
    return text;
}

QByteArray OBJMaterialien()
{
    return "# Lirbo Materialien\r\n"
           "newmtl Dach\r\n"
           "Kd 0.700 0.200 0.150\r\n"
           "Ka 0.200 0.060 0.040\r\n"
           "d 1.0\r\n"
           "\r\n"
           "newmtl Wand\r\n"
           "Kd 0.850 0.850 0.820\r\n"
           "Ka 0.250 0.250 0.240\r\n"
           "d 1.0\r\n";
}

QString OBJMaterialDatei(const QString& objDatei)
{
    const QFileInfo info(objDatei);
    return info.dir().filePath(info.completeBaseName() + QStringLiteral(".mtl"));
}

void ExportiereSTL(TProjekt& projekt, const QString& datei, double skala)
{
    SaveFileAtomically(datei, ProjektAlsSTL(projekt, skala));
}

void ExportiereOBJ(TProjekt& projekt, const QString& datei, double skala)
{
    const QString mtl = OBJMaterialDatei(datei);
    const QByteArray obj = ProjektAlsOBJ(projekt, mtl, skala);
    SaveFileAtomically(mtl, OBJMaterialien());
    SaveFileAtomically(datei, obj);
}

void TProjekt::SaveToSTL(QIODevice& stream, double skala)
{
    stream.write(ProjektAlsSTL(*this, skala));
}

void TProjekt::SaveToOBJ(QIODevice& stream, const QString& mtlDatei, double skala)
{
    const QByteArray obj = ProjektAlsOBJ(*this, mtlDatei, skala);
    if (!mtlDatei.isEmpty())
        SaveFileAtomically(mtlDatei, OBJMaterialien());
    stream.write(obj);
}
