/*
 * Builds and edits window combinations for the standard combinations page by slot, that is by
 * column and row. BaueLayout turns a layout number into a filled combination; the other functions
 * read or change one that the caller owns. Changes to the set of windows end in Berechne, a change
 * of size ends in Anordnen, so callers get a combination that is already worked out again.
 */
#include "planner/OrviaStandardkombi.h"

#include "planner/Eindeckrahmenunit.h"

#include <array>
#include <utility>

namespace orviastandardkombi {

namespace {

using Zellen = std::vector<std::pair<int, int>>;

// The slots (column, row) of each layout, in the order they are set.
const std::array<Zellen, 10>& Layoutzellen()
{
    // The index is the one of Layouts(), so a new layout needs its entry at the same place in
    // both. Layout 6, for example, fills columns 1 and 2 of rows 3 and 4.
    static const std::array<Zellen, 10> zellen{{
        {},
        {{1, 3}, {2, 3}},
        {{1, 3}, {2, 3}, {3, 3}},
        {{1, 3}, {2, 3}, {3, 3}, {4, 3}},
        {{1, 3}, {1, 4}},
        {{1, 3}, {1, 4}, {1, 5}},
        {{1, 3}, {2, 3}, {1, 4}, {2, 4}},
        {{1, 3}, {2, 3}, {3, 3}, {1, 4}, {2, 4}, {3, 4}},
        {{1, 3}, {2, 3}, {3, 3}, {4, 3}, {1, 4}, {2, 4}, {3, 4}, {4, 4}},
        {{1, 3}, {2, 3}, {3, 3}, {4, 3}, {1, 4}, {2, 4}, {3, 4}, {4, 4}, {1, 5}, {2, 5}, {3, 5}, {4, 5}},
    }};
    return zellen;
}

} // namespace

QStringList Layouts()
{
    return {QStringLiteral("freie Auswahl"),         QStringLiteral("2 Fenster nebeneinander"),
            QStringLiteral("3 Fenster nebeneinander"), QStringLiteral("4 Fenster nebeneinander"),
            QStringLiteral("2 Fenster übereinander"),  QStringLiteral("3 Fenster übereinander"),
            QStringLiteral("4er Kassette"),            QStringLiteral("6er Kassette"),
            QStringLiteral("8er Kassette"),            QStringLiteral("12er Kasette")};
}

double Seitenabstand(int index)
{
    static constexpr std::array<double, 4> werte{0.10, 0.12, 0.14, 0.16};
    return index >= 0 && index < 4 ? werte[size_t(index)] : 0.10;
}

double Hoehenabstand(bool rolladen)
{
    return rolladen ? 0.25 : 0.10;
}

std::unique_ptr<TEindeckKombination> BaueLayout(int layout, int seitenabstandIndex, bool rolladen)
{
    // Rejects 0, the free choice with no slots, as well as numbers outside the table, before the
    // number is used as an index.
    if (layout < 1 || layout >= int(Layoutzellen().size()))
        return nullptr;
    auto k = std::make_unique<TEindeckKombination>(Seitenabstand(seitenabstandIndex), Hoehenabstand(rolladen));
    for (const auto& [spalte, zeile] : Layoutzellen()[size_t(layout)])
        k->SetzeFenster(spalte, zeile);
    k->Berechne();
    return k;
}

QString Zellhinweis(const TEindeckKombination& k, int spalte, int zeile)
{
    const TEindeckrahmen* z = k.Zelle(spalte, zeile);
    if (!z)
        return {};
    return QStringLiteral("Eindeckrahmen ") + QLatin1String(Fenstergroessen[z->Groesse].Code) + u'\n'
           + QStringLiteral("Typ %1-%2").arg(z->Teil).arg(z->Variante);
}

TZellmenue Zellmenue(TEindeckKombination& k, int spalte, int zeile)
{
    TZellmenue m;
    const TKasten* kasten = k.Kasten(spalte, zeile);
    // The box and its frame are tested first, so KannEntfernen is asked only for a slot that is
    // filled.
    m.Entfernen = kasten && kasten->Rahmen && k.KannEntfernen(spalte, zeile);
    m.Hinzufuegen = k.KannHinzufuegen(spalte, zeile);
    m.Fenstertyp = k.Zelle(spalte, zeile) != nullptr;
    return m;
}

bool FensterHinzufuegen(TEindeckKombination& k, int spalte, int zeile)
{
    if (!k.KannHinzufuegen(spalte, zeile) || !k.SetzeFenster(spalte, zeile))
        return false;
    k.Berechne();
    return true;
}

bool FensterEntfernen(TEindeckKombination& k, int spalte, int zeile)
{
    TEindeckrahmen* z = k.Zelle(spalte, zeile);
    if (!z)
        return false;
    // The box must forget the frame before it is deleted below; otherwise Berechne would work with
    // a box that points to freed memory.
    if (TKasten* kasten = k.Kasten(spalte, zeile))
        kasten->Rahmen = nullptr;
    delete k.Extract(z);
    k.Berechne();
    return true;
}

TGroessenwahl Fenstertypgroessen(const TEindeckKombination& k, int spalte, int zeile)
{
    TGroessenwahl wahl;
    const TKasten* kasten = k.Kasten(spalte, zeile);
    if (!kasten)
        return wahl;
    // Bit s stands for size s: a mask of 5 (binary 101) allows the sizes 0 and 2. A slot without a
    // box has returned before this with no sizes and Aktuell at 16.
    const quint16 erlaubt = k.ErlaubteGroessen(spalte, zeile);
    for (quint8 s = 0; s <= 14; ++s)
        if (erlaubt & (1u << s))
            wahl.Groessen.push_back(s);
    wahl.Aktuell = GroessennummerVonMassen(kasten->Breite, kasten->Laenge);
    return wahl;
}

void SetzeFenstertyp(TEindeckKombination& k, int spalte, int zeile, quint8 groesse)
{
    if (groesse >= FenstergroessenAnzahl)
        return;
    // The length goes to the whole row and the width to the whole column, so neighbours change
    // too. Anordnen comes after both, when the new measures are set.
    k.SetzeZeilenhoehe(zeile, Fenstergroessen[groesse].Laenge);
    k.SetzeSpaltenbreite(spalte, Fenstergroessen[groesse].Breite);
    k.Anordnen();
}

} // namespace orviastandardkombi
